#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The connection state's channel client: receives the status, asks the host to connect or disconnect.
class DeviceStatusProvider : public BaseProvider {
public:
    // Hears the record each message from the host carries.
    class Receiver {
    public:
        virtual void receive(const DeviceStatus& record) = 0;

    protected:
        ~Receiver() = default;
    };

    DeviceStatusProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Not owned: the controller that owns this client sets itself here and outlives it. Until a receiver
    // is set, received records are dropped.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

    void startConnect();  // "device/connect"
    void disconnect();    // "device/disconnect"

private:
    void bindChannel();
    Receiver* receiver_ = nullptr;
};

}  // namespace dsp_panel
