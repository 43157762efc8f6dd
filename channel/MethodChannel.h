#pragma once

#include "channel/BinaryMessenger.h"

#include <functional>
#include <string>

namespace channel {

// A named channel of method calls, callable from either end. The handler answers through `reply`;
// a handler that does not call it sends no reply.
class MethodChannel {
public:
    using Reply = BinaryMessenger::Reply;
    using Handler = std::function<void(const MethodCall& call, Reply reply)>;

    MethodChannel(BinaryMessenger& messenger, std::string name);

    const std::string& name() const { return name_; }
    void invokeMethod(const std::string& method, const Value& argument = {}, Reply onReply = {}) const;
    // Takes the name from an earlier handler for as long as the registration lives.
    [[nodiscard]] HandlerRegistration setMethodCallHandler(Handler handler) const;

private:
    BinaryMessenger& messenger_;
    std::string name_;
};

}  // namespace channel
