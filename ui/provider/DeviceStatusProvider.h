#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

namespace dsp_panel {

// The connection state's channel client: receives the status, asks the host to connect or disconnect.
class DeviceStatusProvider : public BaseProvider, public ReceiverSlot<DeviceStatus> {
public:
    DeviceStatusProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    void startConnect();  // "device/connect"
    void disconnect();    // "device/disconnect"

private:
    void bindChannel();
};

}  // namespace dsp_panel
