#pragma once

#include "channel/BinaryMessenger.h"

#include <functional>
#include <string>

namespace channel {

// A named one-way channel: one value per message, no reply.
class BasicMessageChannel {
public:
    using Handler = std::function<void(const Value&)>;

    BasicMessageChannel(BinaryMessenger& messenger, std::string name);

    const std::string& name() const { return name_; }
    void send(const Value& value) const;
    // Takes the name from an earlier handler for as long as the registration lives. A method call
    // arriving on this name is not a message and is dropped.
    [[nodiscard]] HandlerRegistration setMessageHandler(Handler handler) const;

private:
    BinaryMessenger& messenger_;
    std::string name_;
};

}  // namespace channel
