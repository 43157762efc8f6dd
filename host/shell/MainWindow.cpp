#include "host/shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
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
    setCentralWidget(dsp_panel::createRootView(uiEnd, this));
    setGeometry(frame);
    connect(ui_->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::languageMenu() const { return ui_->menuLanguage; }
QMenu* MainWindow::presetsMenu() const { return ui_->menuPresets; }
QAction* MainWindow::exportAction() const { return ui_->actionExport; }
QAction* MainWindow::importAction() const { return ui_->actionImport; }
QAction* MainWindow::quitAction() const { return ui_->actionQuit; }
QAction* MainWindow::aboutAction() const { return ui_->actionAbout; }
QAction* MainWindow::undoAction() const { return ui_->actionUndo; }
QAction* MainWindow::redoAction() const { return ui_->actionRedo; }
QAction* MainWindow::abAction() const { return ui_->actionAB; }

int MainWindow::tagOf(const QAction* item) {
    bool ok = false;
    const int tag = item->property("tag").toInt(&ok);
    return ok ? tag : -1;
}

void MainWindow::showConnection(const std::optional<std::string>& connectedPort) {
    setWindowTitle(windowTitleFor(connectedPort, simulatorPort_));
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
        this, tr("About Tarn DSP"),
        tr("<h3>Tarn DSP %1</h3><p>Control panel for the DSP of the Z83 USB audio device.</p>"
           "<p>Licence: %2</p><p>Built with Qt %3.</p>")
            .arg(QStringLiteral(Z83_VERSION), QStringLiteral(Z83_LICENSE), QString::fromLatin1(qVersion())));
}

}  // namespace z83
