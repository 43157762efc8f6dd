#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class QSettings;

namespace z83 {

class MainWindow;

// The icon in the desktop's tray, where it offers one: the presets (the menu bar's own items, ticked the
// same), the equaliser bypass, the A/B switch, showing or hiding the window, the option to keep running
// in the tray when the window is closed (kept in the settings, off at first) and Quit.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKeepRunningKey = "keepRunningInTray";

    // `setBypass` switches the panel's bypass (as its button does). `window` and `settings` outlive the icon.
    TrayIcon(MainWindow& window, QSettings& settings, std::function<void(bool on)> setBypass,
             QObject* parent = nullptr);

    // Whether closing the window should only hide it: the option is on and the icon is in a tray.
    bool keepsRunning() const;
    // Ticks the bypass item as the panel's bypass is now.
    void showBypass(bool on);

    QMenu& menu() { return menu_; }
    QAction* showHideAction() const { return showHide_; }
    QAction* bypassAction() const { return bypass_; }
    QAction* keepRunningAction() const { return keepRunning_; }

private:
    void retranslate();
    void toggleWindow();

    MainWindow& window_;
    QSettings& settings_;
    std::function<void(bool)> setBypass_;
    QSystemTrayIcon icon_;
    QMenu menu_;
    QAction* showHide_ = nullptr;
    QAction* bypass_ = nullptr;
    QAction* keepRunning_ = nullptr;
};

}  // namespace z83
