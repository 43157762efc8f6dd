#pragma once

#include "channel/Value.h"

#include <QObject>

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace channel {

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

    // Registers the handler for a name, replacing an earlier one; an empty handler removes it.
    void setHandler(const std::string& name, Handler handler);

    // Sends to the peer's handler for `name`. A name with no handler drops the message. When the
    // peer's handler replies, `onReply` runs on this end's thread; a handler that never replies
    // never calls it.
    void send(const std::string& name, Envelope envelope, Reply onReply = {});

private:
    void deliver(const std::string& name, Envelope envelope, Reply replyToSender);

    BinaryMessenger* peer_ = nullptr;
    std::mutex handlersMutex_;
    std::map<std::string, Handler> handlers_;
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
