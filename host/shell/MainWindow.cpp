#include "host/shell/MainWindow.h"

#include "ui/DspPanel.h"
#include "ui_MainWindow.h"

namespace z83 {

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
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::languageMenu() const { return ui_->menuLanguage; }
QMenu* MainWindow::presetsMenu() const { return ui_->menuPresets; }
QAction* MainWindow::exportAction() const { return ui_->actionExport; }
QAction* MainWindow::importAction() const { return ui_->actionImport; }
QAction* MainWindow::quitAction() const { return ui_->actionQuit; }
QAction* MainWindow::undoAction() const { return ui_->actionUndo; }
QAction* MainWindow::redoAction() const { return ui_->actionRedo; }
QAction* MainWindow::abAction() const { return ui_->actionAB; }

int MainWindow::tagOf(const QAction* item) {
    bool ok = false;
    const int tag = item->property("tag").toInt(&ok);
    return ok ? tag : -1;
}

}  // namespace z83
