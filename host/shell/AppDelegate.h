#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/MethodChannel.h"
#include "host/shell/DeviceModel.h"

class QAction;
class QSettings;

namespace z83 {

class AppBridge;
class DeviceBackupFlow;
class MainWindow;

// The application delegate: the launch sequence, the menu actions, the one stored setting
// (`locale`) and the handler of the UI module's method calls on "dsp/channel". Everything here
// runs on the main thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // Quitting waits at most this long in all for the panel's waiting edits and the device's confirmations,
    // so a device that does not answer never holds the quit longer.
    static constexpr std::chrono::milliseconds kQuitBound{2000};

    AppDelegate(MainWindow& window, channel::BinaryMessenger& hostEnd, AppBridge& bridge, QSettings& settings,
                DeviceModelFactory makeModel, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Method channel, language, message channels, then the device connection, in that order.
    void applicationDidFinishLaunching();
    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }

    void initLocalizationMenu();
    void updateLocalizationMenu(int code);

    void onLanguageChanged(QAction* item);
    void onPresetChanged(QAction* item);
    void onExport();
    void onImport();
    // The panel's "edit/state": the Edit menu's texts and which items can be chosen.
    void updateEditMenu(const std::string& stateJson);

    DeviceModel* model() const { return model_.get(); }
    // File > Back up device... and Restore device...; exists once launch has finished.
    DeviceBackupFlow* backupFlow() const { return backupFlow_.get(); }
    // The port of the link while it is connected, else empty (main thread).
    const std::string& connectedPort() const { return connectedPort_; }
    // Asked when the window is closed: true hides it and the program keeps running (in the tray).
    void setCloseHides(std::function<bool()> hides) { closeHides_ = std::move(hides); }
    // The panel's "remote/changed" calls (its state, for the session bus) go to `listener`.
    void setRemoteListener(std::function<void(const std::string& json)> listener) {
        remoteListener_ = std::move(listener);
    }

    // Quit (the menu's item, or closing the window): asks the panel to send every edit still waiting in
    // its delays ("app/flush"), lets the link write what is queued, then emits readyToQuit. All of it
    // takes at most `bound`; a second request while one runs is ignored.
    void quit(std::chrono::milliseconds bound = kQuitBound);

signals:
    // Nothing the user made is still on its way: the application may end now.
    void readyToQuit();

protected:
    // Closing the window quits through quit(), so the last edits are not lost, or only hides it (the tray).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishQuit(std::chrono::steady_clock::time_point deadline);
    void handleMethodCall(const channel::MethodCall& call, const channel::MethodChannel::Reply& reply);
    void sendLocale(int code);
    // The backup and restore items: only with a link, and not while one of them runs.
    void updateTransferItems();

    MainWindow& window_;
    channel::BinaryMessenger& hostEnd_;
    AppBridge& bridge_;
    QSettings& settings_;
    DeviceModelFactory makeModel_;

    std::optional<channel::MethodChannel> channel_;
    std::unique_ptr<DeviceModel> model_;
    std::unique_ptr<DeviceBackupFlow> backupFlow_;
    bool linkUp_ = false;
    std::string connectedPort_;
    std::function<void(const std::string& json)> remoteListener_;
    std::function<bool()> closeHides_;
    bool quitting_ = false;
    bool quitFinished_ = false;
    // Last, so the panel's calls stop reaching handleMethodCall before anything it uses goes.
    channel::HandlerRegistration methodCalls_;
};

}  // namespace z83
