#pragma once

namespace dsp_panel {

// Takes each record of type `Record` that a channel client receives from the host.
template <class Record>
class RecordReceiver {
public:
    virtual void receive(const Record& record) = 0;

protected:
    ~RecordReceiver() = default;
};

// A channel client's one receiver of its records.
template <class Record>
class ReceiverSlot {
public:
    using Receiver = RecordReceiver<Record>;

    // Not owned: the controller that owns the client sets itself here and outlives it. Until a receiver
    // is set, received records are dropped.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

protected:
    void deliver(const Record& record) const {
        if (receiver_)
            receiver_->receive(record);
    }

private:
    Receiver* receiver_ = nullptr;
};

}  // namespace dsp_panel
