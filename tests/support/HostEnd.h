#pragma once

#include "channel/BasicMessageChannel.h"
#include "channel/MethodChannel.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ManualTimerSource.h"
#include "ui/util/DebugLog.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// One method call as the host received it, stamped with the manual clock.
struct RecordedCall {
    long long atMs;
    std::string method;
    std::string argument;  // "<none>" when the call carried no value

    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
    friend std::ostream& operator<<(std::ostream& out, const RecordedCall& call) {
        return out << call.atMs << " ms " << call.method << " " << call.argument;
    }
};

// The host's end of the messenger for the panel's tests: records every method call on "dsp/channel" and
// answers with the empty text (at once, or when the test releases the held replies), sends messages on
// the host-to-UI channels, records the panel's debug lines and steps the panel's timers.
class HostEnd {
public:
    HostEnd() {
        hostCalls_ =
            methods_.setMethodCallHandler([this](const channel::MethodCall& call, channel::MethodChannel::Reply reply) {
                const auto* text = channel::asText(call.argument);
                calls.push_back({timers->now().count(), call.method, text ? *text : "<none>"});
                if (holdReplies)
                    heldReplies_.push_back(std::move(reply));
                else if (answerCalls)
                    reply(std::string{});
            });
        previousSink_ = dsp_panel::setDebugLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    ~HostEnd() { dsp_panel::setDebugLogSink(std::move(previousSink_)); }

    channel::BinaryMessenger& uiEnd() { return messenger_.ui(); }

    void sendMessage(const std::string& channelName, const channel::Value& value) {
        channel::BasicMessageChannel(messenger_.host(), channelName).send(value);
        drainEvents();
    }

    // Moves the clock to `time` ms; calls, replies and follow-ups are delivered as each timer fires.
    void runUntil(long long time) {
        drainEvents();
        timers->advanceTo(std::chrono::milliseconds(time), [] { drainEvents(); });
        drainEvents();
    }

    // The device is connected and its download is in: the panel takes edits from here on. The messages'
    // calls and log lines are forgotten.
    void linkUp(int preset = -1) {
        connectAndLoad([this](const char* name, const channel::Value& value) { sendMessage(name, value); }, preset);
        calls.clear();
        logLines.clear();
    }

    void releaseHeldReplies() {
        for (auto& reply : heldReplies_)
            reply(std::string{});
        heldReplies_.clear();
        drainEvents();
    }

    std::vector<RecordedCall> callsOf(const std::string& method) const {
        std::vector<RecordedCall> matching;
        for (const auto& call : calls)
            if (call.method == method)
                matching.push_back(call);
        return matching;
    }

    std::shared_ptr<ManualTimerSource> timers = std::make_shared<ManualTimerSource>();
    std::vector<RecordedCall> calls;
    std::vector<std::string> logLines;
    bool answerCalls = true;
    bool holdReplies = false;

private:
    channel::Messenger messenger_;
    channel::MethodChannel methods_{messenger_.host(), "dsp/channel"};
    std::vector<channel::MethodChannel::Reply> heldReplies_;
    dsp_panel::DebugLogSink previousSink_;
    channel::HandlerRegistration hostCalls_;
};

}  // namespace testsupport
