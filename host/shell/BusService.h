#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "channel/MethodChannel.h"
#include "host/bridge/BusNames.h"

namespace z83 {

// The panel's device on the session bus: the interface described in
// packaging/dbus/com.tarn.TarnDSP.Device.xml (which is also what introspection answers). Calls that read
// or change the sound are passed on to the panel as "remote/..." calls on "dsp/channel" and answered when
// the panel has carried them out, so they take the path of a click (history, delays, the device). The
// properties and signals follow the panel's "remote/changed" calls. Only the session bus: the user's own
// programs reach it, no one else.
class BusService final : public QDBusVirtualObject {
    Q_OBJECT
public:
    // What the service needs of the program around it.
    struct Hooks {
        std::function<void()> raise;                                  // show the window in front
        std::function<std::string()> port;                            // the link's port, empty without one
        std::function<bool(std::chrono::milliseconds)> finishWrites;  // false when writes stay unconfirmed
    };
    // How long Flush waits for the device to confirm what is queued.
    static constexpr std::chrono::milliseconds kFlushBound{5000};

    BusService(channel::BinaryMessenger& hostEnd, Hooks hooks, QObject* parent = nullptr);
    ~BusService() override;

    // Takes the service name on `connection` and serves the object there. False when another
    // program (a panel started before) owns the name, or the bus is not there; nothing is served then.
    bool publish(QDBusConnection connection);
    // Asks the panel for its state, which the properties start from, and so for its "remote/changed" calls
    // from then on (it tells nobody before).
    void followPanel();
    // Asks the panel that owns the name on `connection` to show its window; false when none answers.
    static bool raiseRunningPanel(QDBusConnection connection);

    // The panel's "remote/changed": the new values and what changed.
    void onPanelChanged(const std::string& json);

    QString introspect(const QString& path) const override;
    // Whether the panel's bypass is on, as its last "remote/changed" said.
    bool bypass() const { return properties_.bypass; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

signals:
    // The panel's bypass changed (the tray's item follows).
    void bypassChanged(bool on);

private:
    struct Properties {
        int connectionState = 0;
        bool loading = false;
        int preset = -1;
        bool bypass = false;
        double volume = 0;
        bool canUndo = false;
        bool canRedo = false;
    };
    using Answer = std::function<QDBusMessage(const QDBusMessage& call, const std::string& stateJson)>;

    // Passes a call on to the panel and answers the bus's caller with `answer` (or the panel's refusal).
    void callPanel(const QDBusMessage& message, const std::string& method, const std::string& argument,
                   Answer answer = {});
    bool handleProperties(const QDBusMessage& message);
    QVariantMap propertyMap() const;
    void emitSignal(const char* name, const QVariantList& arguments);
    QDBusMessage flushed(const QDBusMessage& message);

    channel::MethodChannel channel_;
    Hooks hooks_;
    std::optional<QDBusConnection> connection_;
    Properties properties_;
};

// The panel's state JSON ("remote/state") as the device's records: the values the device keeps for it.
std::string stateJsonFromPanel(const std::string& panelState, const std::string& port);

}  // namespace z83
