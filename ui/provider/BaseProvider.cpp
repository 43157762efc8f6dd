/*
 * Sends method calls to the host and routes its messages to handlers, with logging and protection
 * against late callbacks. A waiting call is completed by the reply or by a timer, and the counters
 * record which. Delayed work and replies hold a weak reference to a token owned by the provider,
 * and do nothing once it has expired. Incoming messages pass a type check before their handler
 * sees them.
 */
#include "ui/provider/BaseProvider.h"

#include "ui/model/JsonDecode.h"
#include "ui/provider/ArgumentText.h"
#include "ui/util/DebugLog.h"
#include "ui/util/NumberText.h"

#include <utility>

namespace dsp_panel {

namespace {

// Gives the log a text for any message: one that is neither text nor integer shows as null.
std::string valueText(const channel::Value& value) {
    if (const auto* text = channel::asText(value))
        return *text;
    if (const auto* integer = channel::asInteger(value))
        return std::to_string(*integer);
    return "null";
}

}  // namespace

// The token's content is never read; only whether it still exists matters, and it goes when the
// provider does.
BaseProvider::BaseProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : messenger_(messenger),
      timers_(std::move(timers)),
      methodChannel_(messenger, kMethodChannelName),
      alive_(std::make_shared<const BaseProvider*>(this)) {}

BaseProvider::~BaseProvider() = default;

BaseProvider::Completion BaseProvider::guarded(Completion action) const {
    return [alive = std::weak_ptr<const BaseProvider*>(alive_), action = std::move(action)] {
        if (alive.lock())
            action();
    };
}

void BaseProvider::invoke(const std::string& method, const channel::Value& argument) const {
    methodChannel_.invokeMethod(method, argument);
}

void BaseProvider::invokeAndWait(const std::string& method, const channel::Value& argument, Completion done) const {
    ++unansweredCalls_;
    // The reply and the timer each hold a copy of this closure, so the completed flag is shared
    // between the copies and the first to arrive wins. After a reply at 200 ms, the timer still
    // fires at 1000 ms but finds the flag set and returns. Members are touched only after the
    // token has been checked.
    auto completeOnce = [this, alive = std::weak_ptr<const BaseProvider*>(alive_),
                         completed = std::make_shared<bool>(false), done = std::move(done)](bool answered) {
        if (std::exchange(*completed, true) || !alive.lock())
            return;
        // The counters are brought up to date before done runs, since done may start the next call
        // or read them.
        --unansweredCalls_;
        if (!answered)
            ++unansweredTimeouts_;
        done();
    };
    methodChannel_.invokeMethod(method, argument, [completeOnce](const channel::Value&) { completeOnce(true); });
    timers_->singleShot(kReplyTimeout, [completeOnce] { completeOnce(false); });
}

void BaseProvider::after(std::chrono::milliseconds delay, Completion action) const {
    timers_->singleShot(delay, guarded(std::move(action)));
}

// Both callbacks capture this provider by plain pointer, so the throttle must not outlive it. A
// throttle held as a member of a derived client meets that.
ScalarThrottle BaseProvider::parameterThrottle(std::string method, std::string logPrefix, std::string parameter,
                                               double startValue) const {
    return ScalarThrottle(
        startValue, [this](std::chrono::milliseconds delay, Completion action) { after(delay, std::move(action)); },
        [this, method = std::move(method), logPrefix = std::move(logPrefix),
         parameter = std::move(parameter)](double value, Completion done) {
            debugLog(logPrefix + "{type: " + parameter + ", value: " + doubleText(value) + "}");
            invokeAndWait(method, argument_text::dynamics(parameter, value), std::move(done));
        });
}

void BaseProvider::bind(const std::string& channelName, channel::BasicMessageChannel::Handler handle) {
    bindings_.push_back(channel::BasicMessageChannel(messenger_, channelName).setMessageHandler(std::move(handle)));
}

void BaseProvider::bindMessage(const std::string& channelName, std::string logPrefix,
                               std::function<void(const std::string& text)> handle) {
    bind(channelName,
         [channelName, logPrefix = std::move(logPrefix), handle = std::move(handle)](const channel::Value& value) {
             if (!logPrefix.empty())
                 debugLog(logPrefix + valueText(value));
             // The handler runs inside the try too, so a failed decode ends as a log line. For the
             // state to stay as it was, a handler must decode the whole text before it changes
             // anything.
             try {
                 const auto* text = channel::asText(value);
                 if (!text)
                     throw DecodeError("message is not a text");
                 handle(*text);
             } catch (const std::exception& error) {
                 debugLog(channelName + " message dropped: " + error.what());
             }
         });
}

void BaseProvider::bindIntegerMessage(const std::string& channelName, std::string logPrefix,
                                      std::function<void(std::int64_t value)> handle) {
    bind(channelName,
         [channelName, logPrefix = std::move(logPrefix), handle = std::move(handle)](const channel::Value& value) {
             // Logged before the type check, so a dropped message still shows what arrived.
             debugLog(logPrefix + valueText(value));
             if (const auto* number = channel::asInteger(value))
                 handle(*number);
             else
                 debugLog(channelName + " message dropped: not an integer");
         });
}

}  // namespace dsp_panel
