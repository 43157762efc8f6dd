#pragma once

#include "channel/Value.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace channel {

class HandlerTable;

// Keeps a handler registered while it lives, like a controller's subscription: destroying or resetting it
// removes the handler, so a message still queued for it is dropped instead of reaching an owner that is
// gone. Its owner keeps it beside what the handler uses. A registration whose name a later handler has
// taken removes nothing, and one that outlives its messenger does nothing. Destroy it on the thread the
// handler runs on (the messenger's), as its owner does.
class [[nodiscard]] HandlerRegistration {
public:
    HandlerRegistration() = default;
    HandlerRegistration(HandlerRegistration&& other) noexcept;
    HandlerRegistration& operator=(HandlerRegistration&& other) noexcept;
    ~HandlerRegistration() { reset(); }
    void reset();

private:
    friend class BinaryMessenger;
    HandlerRegistration(std::weak_ptr<HandlerTable> table, std::string name, std::uint64_t id);

    std::weak_ptr<HandlerTable> table_;
    std::string name_;
    std::uint64_t id_ = 0;
};

// One side's end of the messenger. What is sent on one end reaches the handler registered under the
// same name on the peer end, always queued to the peer's thread (the thread the peer object lives in),
// so a sender on any thread never runs the receiver's code itself.
class BinaryMessenger : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const Value&)>;
    using Handler = std::function<void(const Envelope&, Reply reply)>;

    explicit BinaryMessenger(QObject* parent = nullptr);

    void connectPeer(BinaryMessenger* peer);

    // Registers the handler for a name, in place of an earlier one, for as long as the registration lives.
    [[nodiscard]] HandlerRegistration setHandler(const std::string& name, Handler handler);

    // Sends to the peer's handler for `name`. A name with no handler drops the message. When the
    // peer's handler replies, `onReply` runs on this end's thread; a handler that never replies
    // never calls it.
    void send(const std::string& name, Envelope envelope, Reply onReply = {});

private:
    void deliver(const std::string& name, Envelope envelope, Reply replyToSender);

    BinaryMessenger* peer_ = nullptr;
    std::shared_ptr<HandlerTable> handlers_;
};

// The two ends of one messenger: the host program's and the UI module's.
class Messenger {
public:
    Messenger();

    BinaryMessenger& host() { return host_; }
    BinaryMessenger& ui() { return ui_; }

private:
    BinaryMessenger host_;
    BinaryMessenger ui_;
};

}  // namespace channel
