/*
 * Wraps calls in a MethodCall envelope and unwraps them on arrival, leaving queuing, lookup and
 * replies to the messenger, which must outlive the channel.
 */
#include "channel/MethodChannel.h"

#include <utility>

namespace channel {

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void MethodChannel::invokeMethod(const std::string& method, const Value& argument, Reply onReply) const {
    messenger_.send(name_, Envelope{MethodCall{method, argument}}, std::move(onReply));
}

HandlerRegistration MethodChannel::setMethodCallHandler(Handler handler) const {
    return messenger_.setHandler(name_, [handler = std::move(handler)](const Envelope& envelope, Reply reply) {
        // A plain value sent under this name is ignored and gets no reply.
        if (const auto* call = std::get_if<MethodCall>(&envelope))
            handler(*call, std::move(reply));
    });
}

}  // namespace channel
