/*
 * Carries named envelopes between two paired ends by posting each one to the receiving object's Qt
 * thread. send() queues a closure on the peer, deliver() looks the name up there and runs the
 * handler, and a reply travels back as another queued call. The handler table is shared by the
 * messenger and, weakly, by its registrations; its mutex covers table access only, so handlers run
 * unlocked.
 */
#include "channel/BinaryMessenger.h"

#include <QMetaObject>
#include <QPointer>

#include <map>
#include <mutex>
#include <utility>

namespace channel {

// The handlers of one end by name, shared with the registrations so that one outliving the messenger
// finds the table gone instead of a dangling messenger. Each handler carries the id of its registration.
class HandlerTable {
public:
    struct Entry {
        std::uint64_t id;
        BinaryMessenger::Handler handler;
    };

    std::uint64_t add(const std::string& name, BinaryMessenger::Handler handler) {
        std::lock_guard lock(mutex_);
        // Ids start at 1, so the 0 of an empty registration matches no entry.
        const std::uint64_t id = ++lastId_;
        entries_[name] = Entry{id, std::move(handler)};
        return id;
    }

    void remove(const std::string& name, std::uint64_t id) {
        std::lock_guard lock(mutex_);
        // The id check protects a successor: if A registers a name as 1 and B takes it as 2, A's
        // removal finds 2 and leaves B in place.
        if (auto it = entries_.find(name); it != entries_.end() && it->second.id == id)
            entries_.erase(it);
    }

    BinaryMessenger::Handler find(const std::string& name) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(name);
        // Returns a copy, so the handler can replace or remove its own entry while it runs.
        return it == entries_.end() ? BinaryMessenger::Handler{} : it->second.handler;
    }

private:
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::uint64_t lastId_ = 0;
};

HandlerRegistration::HandlerRegistration(std::weak_ptr<HandlerTable> table, std::string name, std::uint64_t id)
    : table_(std::move(table)), name_(std::move(name)), id_(id) {}

HandlerRegistration::HandlerRegistration(HandlerRegistration&& other) noexcept
    : table_(std::exchange(other.table_, {})), name_(std::move(other.name_)), id_(std::exchange(other.id_, 0)) {}

HandlerRegistration& HandlerRegistration::operator=(HandlerRegistration&& other) noexcept {
    if (this != &other) {
        // Gives up the handler held so far before taking the other's; without the self check
        // above, a self-move would unregister it.
        reset();
        table_ = std::exchange(other.table_, {});
        name_ = std::move(other.name_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void HandlerRegistration::reset() {
    // Emptying table_ first makes a second reset do nothing.
    if (const auto table = std::exchange(table_, {}).lock())
        table->remove(name_, id_);
}

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent), handlers_(std::make_shared<HandlerTable>()) {}

void BinaryMessenger::connectPeer(BinaryMessenger* peer) {
    peer_ = peer;
}

HandlerRegistration BinaryMessenger::setHandler(const std::string& name, Handler handler) {
    return {handlers_, name, handlers_->add(name, std::move(handler))};
}

void BinaryMessenger::send(const std::string& name, Envelope envelope, Reply onReply) {
    if (!peer_)
        return;
    Reply replyToSender;
    if (onReply) {
        // The QPointer turns null when this end is destroyed, so a later reply is dropped.
        QPointer<BinaryMessenger> self(this);
        replyToSender = [self, onReply = std::move(onReply)](const Value& value) {
            if (!self)
                return;
            QMetaObject::invokeMethod(
                self.data(), [onReply, value] { onReply(value); }, Qt::QueuedConnection);
        };
    } else {
        // Calling an empty std::function throws, so the handler gets a callable that does nothing
        // and may reply without testing it.
        replyToSender = [](const Value&) {};
    }
    BinaryMessenger* receiver = peer_;
    QMetaObject::invokeMethod(
        receiver,
        [receiver, name, envelope = std::move(envelope), replyToSender = std::move(replyToSender)]() mutable {
            receiver->deliver(name, std::move(envelope), std::move(replyToSender));
        },
        Qt::QueuedConnection);
}

void BinaryMessenger::deliver(const std::string& name, Envelope envelope, Reply replyToSender) {
    // Looked up when the message arrives, not when it was sent: a handler whose registration went
    // meanwhile gets nothing.
    if (const Handler handler = handlers_->find(name))
        handler(envelope, std::move(replyToSender));
}

Messenger::Messenger() {
    host_.connectPeer(&ui_);
    ui_.connectPeer(&host_);
}

}  // namespace channel
