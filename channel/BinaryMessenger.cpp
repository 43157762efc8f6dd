#include "channel/BinaryMessenger.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace channel {

BinaryMessenger::BinaryMessenger(QObject* parent) : QObject(parent) {}

void BinaryMessenger::connectPeer(BinaryMessenger* peer) { peer_ = peer; }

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
            self->post([onReply, value] { onReply(value); });
        };
    } else {
        replyToSender = [](const Value&) {};
    }
    BinaryMessenger* receiver = peer_;
    receiver->post([receiver, name, envelope = std::move(envelope), replyToSender = std::move(replyToSender)]() mutable {
        receiver->deliver(name, std::move(envelope), std::move(replyToSender));
    });
}

void BinaryMessenger::post(Task task) {
    {
        std::lock_guard lock(inboxMutex_);
        inbox_.push_back(std::move(task));
    }
    QMetaObject::invokeMethod(this, [this] { runNextTask(); }, Qt::QueuedConnection);
}

void BinaryMessenger::runNextTask() {
    Task task;
    {
        std::lock_guard lock(inboxMutex_);
        if (inbox_.empty())
            return;
        task = std::move(inbox_.front());
        inbox_.pop_front();
    }
    task();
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
