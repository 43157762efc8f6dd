#pragma once

#include <QList>
#include <QMainWindow>

#include <memory>

#include "channel/BinaryMessenger.h"

class QAction;
class QMenu;

namespace Ui {
class MainWindow;
}

namespace z83 {

// The application's one window, loaded from MainWindow.ui: the menu bar, and the panel's root
// view as its content, built on the UI end of the messenger.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(channel::BinaryMessenger& uiEnd, QWidget* parent = nullptr);
    ~MainWindow() override;

    QMenu* languageMenu() const;
    QMenu* presetsMenu() const;
    QAction* exportAction() const;
    QAction* importAction() const;
    QAction* quitAction() const;
    QAction* undoAction() const;
    QAction* redoAction() const;
    QAction* abAction() const;

    // The integer tag that the interface description gives a menu item (-1 when it has none).
    static int tagOf(const QAction* item);

private:
    std::unique_ptr<Ui::MainWindow> ui_;
};

}  // namespace z83
