#pragma once

#include "channel/BasicMessageChannel.h"
#include "channel/BinaryMessenger.h"
#include "channel/MethodChannel.h"
#include "ui/provider/ScalarThrottle.h"
#include "ui/util/TimerSource.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dsp_panel {

// What every channel client shares: the method channel "dsp/channel" to the host and the timers of its
// delayed sends. What a client receives goes to the receiver its controller sets (see each client's Receiver).
class BaseProvider {
public:
    static constexpr const char* kMethodChannelName = "dsp/channel";
    // A call the host never answers (no handler on its side yet) still counts as completed after this
    // long, so a throttle waiting for it is not stuck for good.
    static constexpr std::chrono::milliseconds kReplyTimeout{1000};

    BaseProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);
    virtual ~BaseProvider();
    BaseProvider(const BaseProvider&) = delete;
    BaseProvider& operator=(const BaseProvider&) = delete;

    // Sends at once every edit still waiting for its delayed send (before a preset switch or save).
    virtual void flushPendingSends() {}
    // Forgets every edit still waiting for its delayed send (the link went down: the panel compares its
    // sound with the device's once the link is back, instead of letting an old send land behind the download).
    virtual void dropPendingSends() {}
    // Whether an edit waits for its delayed send.
    [[nodiscard]] virtual bool hasWaitingSend() const { return false; }
    // The calls made with invokeAndWait whose reply has not come (nor their timeout), and how many calls in
    // all went without a reply (their timeout completed them): an edit is with the host only once answered.
    [[nodiscard]] int unansweredCalls() const { return unansweredCalls_; }
    [[nodiscard]] std::uint64_t unansweredTimeouts() const { return unansweredTimeouts_; }

protected:
    using Completion = std::function<void()>;

    // Calls `method` on the host without waiting for it.
    void invoke(const std::string& method, const channel::Value& argument = {}) const;
    // Calls `method` and runs `done` once the call has completed: on the host's reply, or after
    // kReplyTimeout without one, whichever comes first.
    void invokeAndWait(const std::string& method, const channel::Value& argument, Completion done) const;
    // Runs `action` after `delay`, unless this provider is gone by then.
    void after(std::chrono::milliseconds delay, Completion action) const;
    // Listens on a host-to-UI channel for as long as this provider lives.
    void bind(const std::string& channelName, channel::BasicMessageChannel::Handler handle);
    // Listens on a host-to-UI channel, as bind does. Each message must be a text: it is logged as
    // `logPrefix` + text (no line when the prefix is empty) and handed to `handle`. A message that is not a
    // text, or that `handle` fails to decode, is dropped and the state stays as it was.
    void bindMessage(const std::string& channelName, std::string logPrefix,
                     std::function<void(const std::string& text)> handle);

    // Listens on a host-to-UI channel whose messages are integers, as bindMessage does for texts.
    void bindIntegerMessage(const std::string& channelName, std::string logPrefix,
                            std::function<void(std::int64_t value)> handle);

    // A throttle for one dynamics parameter: each send logs `logPrefix` + "{type: <parameter>, value: <v>}"
    // and calls `method` with {"type":"<parameter>","value":<v>}.
    ScalarThrottle parameterThrottle(std::string method, std::string logPrefix, std::string parameter,
                                     double startValue) const;

    TimerSource& timers() const { return *timers_; }

private:
    // Delayed work holds only a weak reference to this, so nothing runs on a destroyed provider.
    Completion guarded(Completion action) const;

    channel::BinaryMessenger& messenger_;
    std::shared_ptr<TimerSource> timers_;
    channel::MethodChannel methodChannel_;
    std::shared_ptr<const BaseProvider*> alive_;
    std::vector<channel::HandlerRegistration> bindings_;
    // Counted by the const calls that send.
    mutable int unansweredCalls_ = 0;
    mutable std::uint64_t unansweredTimeouts_ = 0;
};

}  // namespace dsp_panel
