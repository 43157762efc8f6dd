#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

namespace dsp_panel {

// The connection state's channel client: receives the status and what the link is doing, asks the host to
// connect or disconnect.
class DeviceStatusProvider : public BaseProvider {
public:
    static constexpr const char* kLinkStatusChannel = "com.tarn.dsp.update.link_status";

    class Receiver : public RecordReceiver<DeviceStatus>, public RecordReceiver<LinkStatus> {
    public:
        using RecordReceiver<DeviceStatus>::receive;
        using RecordReceiver<LinkStatus>::receive;

    protected:
        ~Receiver() = default;
    };

    DeviceStatusProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Not owned: the controller that owns this client sets itself here and outlives it.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

    void startConnect();  // "device/connect"
    void disconnect();    // "device/disconnect"

private:
    void bindChannel();
    Receiver* receiver_ = nullptr;
};

}  // namespace dsp_panel
