#include "host/shell/MainWindow.h"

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
    setCentralWidget(dsp_panel::createRootView(uiEnd, this));
    setGeometry(frame);
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::languageMenu() const { return ui_->menuLanguage; }
QMenu* MainWindow::presetsMenu() const { return ui_->menuPresets; }
QAction* MainWindow::exportAction() const { return ui_->actionExport; }
QAction* MainWindow::importAction() const { return ui_->actionImport; }
QAction* MainWindow::quitAction() const { return ui_->actionQuit; }

int MainWindow::tagOf(const QAction* item) {
    bool ok = false;
    const int tag = item->property("tag").toInt(&ok);
    return ok ? tag : -1;
}

}  // namespace z83
