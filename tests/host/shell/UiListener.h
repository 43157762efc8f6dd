#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channel/BasicMessageChannel.h"
#include "channel/MethodChannel.h"
#include "host/shell/ChannelNames.h"

namespace z83::test {

// Stands where the UI module stands: listens on the eleven message channels and answers the
// host's "update/locale" calls, recording everything in arrival order.
class UiListener {
public:
    explicit UiListener(channel::BinaryMessenger& uiEnd) : methods_(uiEnd, kMethodChannelName) {
        for (std::string_view name : kUiChannelNames) {
            auto listener = std::make_unique<channel::BasicMessageChannel>(uiEnd, std::string(name));
            listener->setMessageHandler(
                [this, name = std::string(name)](const channel::Value& value) { messages.emplace_back(name, value); });
            channels_.push_back(std::move(listener));
        }
        methods_.setMethodCallHandler([this](const channel::MethodCall& call, const channel::MethodChannel::Reply&) {
            hostCalls.push_back(call);
        });
    }

    // Calls a host method; the reply, if one comes, is recorded.
    void call(const std::string& method, const channel::Value& argument) {
        methods_.invokeMethod(method, argument,
                              [this, method](const channel::Value& reply) { replies.emplace_back(method, reply); });
    }

    std::vector<std::string> channelsReceived() const {
        std::vector<std::string> names;
        for (const auto& message : messages)
            names.push_back(message.first);
        return names;
    }

    std::vector<std::pair<std::string, channel::Value>> messages;
    std::vector<std::pair<std::string, channel::Value>> replies;
    std::vector<channel::MethodCall> hostCalls;

private:
    channel::MethodChannel methods_;
    std::vector<std::unique_ptr<channel::BasicMessageChannel>> channels_;
};

}  // namespace z83::test
