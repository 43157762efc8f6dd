/*
 * Sends values under one name by wrapping each in an Envelope, and unwraps arriving envelopes
 * before the handler sees them.
 */
#include "channel/BasicMessageChannel.h"

#include <utility>

namespace channel {

// Only a reference is kept, so the messenger must outlive the channel.
BasicMessageChannel::BasicMessageChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void BasicMessageChannel::send(const Value& value) const {
    messenger_.send(name_, Envelope{value});
}

HandlerRegistration BasicMessageChannel::setMessageHandler(Handler handler) const {
    // The lambda owns the handler and does not capture `this`, so running it never touches the
    // channel object.
    return messenger_.setHandler(name_,
                                 [handler = std::move(handler)](const Envelope& envelope, BinaryMessenger::Reply) {
                                     if (const auto* value = std::get_if<Value>(&envelope))
                                         handler(*value);
                                 });
}

}  // namespace channel
