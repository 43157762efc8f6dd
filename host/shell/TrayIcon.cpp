/*
 * Builds the tray menu from its own items and actions borrowed from the window, so a borrowed one
 * acts and looks as it does in the menu bar. Its own items start without text and get it from
 * retranslate(), which runs at construction, whenever the menu opens and after each toggle.
 */
#include "host/shell/TrayIcon.h"

#include <QApplication>
#include <QSettings>

#include "host/shell/MainWindow.h"
#include "ui/DspPanel.h"

namespace z83 {

TrayIcon::TrayIcon(MainWindow& window, QSettings& settings, std::function<void(bool on)> setBypass, QObject* parent)
    : QObject(parent), window_(window), settings_(settings), setBypass_(std::move(setBypass)) {
    showHide_ = menu_.addAction(QString());
    connect(showHide_, &QAction::triggered, this, &TrayIcon::toggleWindow);
    menu_.addSeparator();
    // The menu bar's presets menu itself: its ticks and "(modified)" marks are the same here.
    menu_.addMenu(window_.presetsMenu());
    bypass_ = menu_.addAction(QString());
    bypass_->setCheckable(true);
    // Uses triggered, which only the user's choice emits; with toggled, showBypass() would send
    // the state it displays back as a request.
    connect(bypass_, &QAction::triggered, this, [this](bool on) {
        if (setBypass_)
            setBypass_(on);
    });
    menu_.addAction(window_.abAction());
    menu_.addSeparator();
    keepRunning_ = menu_.addAction(QString());
    keepRunning_->setCheckable(true);
    // Set before the connection below, so restoring the option does not write it back.
    keepRunning_->setChecked(settings_.value(kKeepRunningKey, false).toBool());
    connect(keepRunning_, &QAction::toggled, this, [this](bool on) {
        settings_.setValue(kKeepRunningKey, on);
        settings_.sync();
    });
    menu_.addAction(window_.quitAction());
    // The item says what it will do with the window as it is when the menu opens.
    connect(&menu_, &QMenu::aboutToShow, this, &TrayIcon::retranslate);
    retranslate();
    icon_.setIcon(QApplication::windowIcon());
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            toggleWindow();
    });
    // Checked once, here. Without a tray the icon stays hidden, which makes keepsRunning() false
    // even with the option ticked.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        icon_.show();
}

bool TrayIcon::keepsRunning() const {
    return keepRunning_->isChecked() && icon_.isVisible();
}

void TrayIcon::showBypass(bool on) {
    bypass_->setChecked(on);
}

void TrayIcon::retranslate() {
    const dsp_panel::HostMenuTexts texts = dsp_panel::hostMenuTexts();
    // A minimized window still counts as visible in Qt, hence the second test; toggleWindow() uses
    // the same condition, so text and action match.
    showHide_->setText(window_.isVisible() && !window_.isMinimized() ? texts.trayHideWindow : texts.trayShowWindow);
    bypass_->setText(texts.trayBypass);
    keepRunning_->setText(texts.trayKeepRunning);
    icon_.setToolTip(texts.trayTooltip);
}

void TrayIcon::toggleWindow() {
    if (window_.isVisible() && !window_.isMinimized()) {
        window_.hide();
    } else {
        // showNormal() also brings back a minimized window, which show() would leave minimized.
        window_.showNormal();
        window_.raise();
        window_.activateWindow();
    }
    retranslate();
}

}  // namespace z83
