#include "channel/BinaryMessenger.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace channel {

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent) {}

void BinaryMessenger::connectPeer(BinaryMessenger* peer) {
    peer_ = peer;
}

void BinaryMessenger::setHandler(const std::string& name, Handler handler) {
    std::lock_guard lock(handlersMutex_);
    if (handler)
        handlers_[name] = std::move(handler);
    else
        handlers_.erase(name);
}

void BinaryMessenger::send(const std::string& name, Envelope envelope, Reply onReply) {
    if (!peer_)
        return;
    Reply replyToSender;
    if (onReply) {
        QPointer<BinaryMessenger> self(this);
        replyToSender = [self, onReply = std::move(onReply)](const Value& value) {
            if (!self)
                return;
            QMetaObject::invokeMethod(
                self.data(), [onReply, value] { onReply(value); }, Qt::QueuedConnection);
        };
    } else {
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
    Handler handler;
    {
        std::lock_guard lock(handlersMutex_);
        auto it = handlers_.find(name);
        if (it == handlers_.end())
            return;
        handler = it->second;
    }
    handler(envelope, std::move(replyToSender));
}

Messenger::Messenger() {
    host_.connectPeer(&ui_);
    ui_.connectPeer(&host_);
}

}  // namespace channel
