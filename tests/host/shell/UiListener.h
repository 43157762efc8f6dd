#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channel/BasicMessageChannel.h"
#include "channel/MethodChannel.h"
#include "host/shell/ChannelNames.h"

namespace z83::test {

// Stands where the UI module stands: listens on the message channels and hears the host's method
// calls, recording everything in arrival order; the link status, which comes beside the device's
// state, apart from the other messages. It answers "app/flush" as the panel does, after
// running `onFlush` (the calls a flush of waiting edits makes), unless told not to.
class UiListener {
public:
    explicit UiListener(channel::BinaryMessenger& uiEnd) : methods_(uiEnd, kMethodChannelName) {
        for (std::string_view name : kUiChannelNames) {
            registrations_.push_back(
                channel::BasicMessageChannel(uiEnd, std::string(name))
                    .setMessageHandler([this, name = std::string(name)](const channel::Value& value) {
                        if (name == channelName(UiChannel::LinkStatus)) {
                            const std::string* text = channel::asText(value);
                            linkStatuses.push_back(text ? *text : "(not a text)");
                        } else {
                            messages.emplace_back(name, value);
                        }
                    }));
        }
        registrations_.push_back(methods_.setMethodCallHandler(
            [this](const channel::MethodCall& call, const channel::MethodChannel::Reply& reply) {
                hostCalls.push_back(call);
                if (call.method != "app/flush" || !answersFlush)
                    return;
                if (onFlush)
                    onFlush();
                reply(channel::Value{std::string{}});
            }));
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
    std::vector<std::string> linkStatuses;  // the texts, in arrival order
    std::vector<std::pair<std::string, channel::Value>> replies;
    std::vector<channel::MethodCall> hostCalls;
    bool answersFlush = true;
    std::function<void()> onFlush;

private:
    channel::MethodChannel methods_;
    std::vector<channel::HandlerRegistration> registrations_;
};

}  // namespace z83::test
