#include "host/shell/MainWindow.h"

#include <utility>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QSettings>

#include "host/shell/WindowTitle.h"
#include "ui/DspPanel.h"
#include "ui_MainWindow.h"

namespace z83 {

namespace {
constexpr const char* kGeometryKey = "window/geometry";
}

MainWindow::MainWindow(channel::BinaryMessenger& uiEnd, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()) {
    ui_->setupUi(this);
    // Several keys each: the description holds one shortcut per item.
    ui_->actionUndo->setShortcuts(QKeySequence::Undo);
    ui_->actionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The panel replaces the placeholder content; the window keeps the size the description gives.
    const QRect frame = geometry();
    QWidget* placeholder = takeCentralWidget();
    delete placeholder;
    QWidget* panel = dsp_panel::createRootView(uiEnd, this);
    setCentralWidget(panel);
    setGeometry(frame);

    auto* presetGroup = new QActionGroup(this);
    presetGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : presetsMenu()->actions()) {
        item->setCheckable(true);
        presetGroup->addAction(item);
    }
    ui_->actionImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ui_->actionExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui_->actionQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    retranslateMenus();
    dsp_panel::onTextsChanged(panel, this, [this] { retranslateMenus(); });
    connect(ui_->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::languageMenu() const {
    return ui_->menuLanguage;
}
QMenu* MainWindow::presetsMenu() const {
    return ui_->menuPresets;
}
QAction* MainWindow::exportAction() const {
    return ui_->actionExport;
}
QAction* MainWindow::importAction() const {
    return ui_->actionImport;
}
QAction* MainWindow::quitAction() const {
    return ui_->actionQuit;
}
QAction* MainWindow::aboutAction() const {
    return ui_->actionAbout;
}
QAction* MainWindow::undoAction() const {
    return ui_->actionUndo;
}
QAction* MainWindow::redoAction() const {
    return ui_->actionRedo;
}
QAction* MainWindow::abAction() const {
    return ui_->actionAB;
}

void MainWindow::retranslateMenus() {
    const dsp_panel::HostMenuTexts texts = dsp_panel::hostMenuTexts();
    ui_->menuFile->setTitle(texts.file);
    ui_->menuPresets->setTitle(texts.presets);
    ui_->menuLanguage->setTitle(texts.language);
    ui_->actionExport->setText(texts.exportItem);
    ui_->actionImport->setText(texts.importItem);
    ui_->actionQuit->setText(texts.quit);
    ui_->actionFollowSystem->setText(texts.followSystem);
    ui_->menuEdit->setTitle(texts.edit);
    ui_->menuHelp->setTitle(texts.help);
    ui_->actionAbout->setText(texts.about);
    showTitle(texts);
    for (QAction* item : presetsMenu()->actions()) {
        const int tag = tagOf(item);
        // "R&B" is a name, not a mnemonic: a lone '&' would underline the B.
        if (tag < 0 || tag >= texts.presetNames.size())
            continue;
        const QString name =
            tag == modifiedPreset_ ? texts.presetModified.arg(texts.presetNames[tag]) : texts.presetNames[tag];
        item->setText(QString(name).replace(u'&', QLatin1String("&&")));
    }
}

void MainWindow::markModifiedPreset(int preset) {
    if (std::exchange(modifiedPreset_, preset) != preset)
        retranslateMenus();
}

void MainWindow::markPreset(int preset) {
    for (QAction* item : presetsMenu()->actions())
        item->setChecked(tagOf(item) == preset);
}

int MainWindow::markedPreset() const {
    for (QAction* item : presetsMenu()->actions())
        if (item->isChecked())
            return tagOf(item);
    return -1;
}

int MainWindow::tagOf(const QAction* item) {
    bool ok = false;
    const int tag = item->property("tag").toInt(&ok);
    return ok ? tag : -1;
}

void MainWindow::showConnection(const std::optional<std::string>& connectedPort) {
    connectedPort_ = connectedPort;
    showTitle(dsp_panel::hostMenuTexts());
}

void MainWindow::showTitle(const dsp_panel::HostMenuTexts& texts) {
    setWindowTitle(windowTitleFor(connectedPort_, simulatorPort_, {texts.simulator, texts.deviceOnPort}));
}

void MainWindow::keepGeometryIn(QSettings& settings) {
    geometrySettings_ = &settings;
    // File > Quit ends the application without closing the window first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::storeGeometry, Qt::UniqueConnection);
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    // Qt moves a window that would come back outside every screen (a monitor since unplugged) onto one.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void MainWindow::storeGeometry() {
    if (!geometrySettings_)
        return;
    geometrySettings_->setValue(kGeometryKey, saveGeometry());
    geometrySettings_->sync();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    storeGeometry();
    QMainWindow::closeEvent(event);
}

void MainWindow::showAbout() {
    QMessageBox::about(
        this, dsp_panel::hostMenuTexts().about,
        tr("<h3>Tarn DSP %1</h3><p>Control panel for the DSP of the Z83 USB audio device.</p>"
           "<p>Licence: %2</p><p>Built with Qt %3.</p>")
            .arg(QStringLiteral(Z83_VERSION), QStringLiteral(Z83_LICENSE), QString::fromLatin1(qVersion())));
}

}  // namespace z83
