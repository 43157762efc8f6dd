#include "host/shell/MainWindow.h"

#include <QActionGroup>
#include <QKeySequence>

#include "ui/DspPanel.h"
#include "ui_MainWindow.h"

namespace z83 {

MainWindow::MainWindow(channel::BinaryMessenger& uiEnd, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()) {
    ui_->setupUi(this);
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
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::languageMenu() const { return ui_->menuLanguage; }
QMenu* MainWindow::presetsMenu() const { return ui_->menuPresets; }
QAction* MainWindow::exportAction() const { return ui_->actionExport; }
QAction* MainWindow::importAction() const { return ui_->actionImport; }
QAction* MainWindow::quitAction() const { return ui_->actionQuit; }

void MainWindow::retranslateMenus() {
    const dsp_panel::HostMenuTexts texts = dsp_panel::hostMenuTexts();
    ui_->menuFile->setTitle(texts.file);
    ui_->menuPresets->setTitle(texts.presets);
    ui_->menuLanguage->setTitle(texts.language);
    ui_->actionExport->setText(texts.exportItem);
    ui_->actionImport->setText(texts.importItem);
    ui_->actionQuit->setText(texts.quit);
    ui_->actionFollowSystem->setText(texts.followSystem);
    for (QAction* item : presetsMenu()->actions()) {
        const int tag = tagOf(item);
        // "R&B" is a name, not a mnemonic: a lone '&' would underline the B.
        if (tag >= 0 && tag < texts.presetNames.size())
            item->setText(QString(texts.presetNames[tag]).replace(u'&', QLatin1String("&&")));
    }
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

}  // namespace z83
