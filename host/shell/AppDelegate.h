#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "channel/MethodChannel.h"
#include "host/shell/DeviceModel.h"

class QAction;
class QSettings;

namespace z83 {

class AppBridge;
class MainWindow;

// The application delegate: the launch sequence, the menu actions, the one stored setting
// (`locale`) and the handler of the UI module's method calls on "dsp/channel". Everything here
// runs on the main thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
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

private:
    void handleMethodCall(const channel::MethodCall& call, const channel::MethodChannel::Reply& reply);
    void sendLocale(int code);

    MainWindow& window_;
    channel::BinaryMessenger& hostEnd_;
    AppBridge& bridge_;
    QSettings& settings_;
    DeviceModelFactory makeModel_;

    std::optional<channel::MethodChannel> channel_;
    std::unique_ptr<DeviceModel> model_;
};

}  // namespace z83
