#pragma once

#include <QObject>

#include <optional>
#include <string>
#include <vector>

#include "channel/MethodChannel.h"
#include "ui/controller/BaseController.h"
#include "ui/controller/SoundState.h"

namespace dsp_panel {

class ControllerRegistry;

// The panel's side of the session-bus service: the host passes the bus's calls on as "remote/..."
// method calls, and they are carried out here through the same controllers as a click, so a change
// shows at once, is a step of the history and reaches the device through the channel clients' delays.
// Every call is answered with a JSON object: {"ok":true} (with "state" for "remote/state"), or
// {"error":NAME,"message":TEXT}, NAME one of the constants below. Once the host has made a first call (it
// serves a bus), every change of the state is told to it with a "remote/changed" call: the new values and
// what changed.
class RemoteControl final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kInvalidArgument = "InvalidArgument";
    static constexpr const char* kNotConnected = "NotConnected";
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kFile = "File";
    static constexpr const char* kNothingToUndo = "NothingToUndo";
    // "remote/measure": the Measure window is not open, is busy, or the measurement failed.
    static constexpr const char* kMeasure = "Measure";

    RemoteControl(ControllerRegistry& registry, channel::BinaryMessenger& messenger, QObject* parent = nullptr);

    // Whether `method` is one of this class's ("remote/...").
    static bool handles(const std::string& method);
    // Carries out one call and answers it.
    void handle(const channel::MethodCall& call, const channel::MethodChannel::Reply& reply);

    // The state as the bus shows it: connection, loading, bypass, preset, volume, history, bands and dynamics.
    std::string stateJson() const;

private:
    struct Seen {
        SoundState sound;
        int preset = -1;
        std::int64_t status = -1;
        bool loading = false;
        bool canUndo = false;
        bool canRedo = false;
    };
    Seen seenNow() const;
    // "remote/measure": a measurement of the next position in the open Measure window, answered when it ends.
    void measure(const channel::MethodChannel::Reply& reply);
    // Tells the host what differs from what it was last told.
    void reportChanges();

    ControllerRegistry& registry_;
    channel::MethodChannel channel_;
    std::vector<BaseController::Subscription> subscriptions_;
    std::optional<Seen> seen_;  // what the host was last told; none before its first call
};

}  // namespace dsp_panel
