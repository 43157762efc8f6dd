#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The connection state's channel client: receives the status, asks the host to connect or disconnect.
class DeviceStatusProvider : public BaseProvider {
public:
    DeviceStatusProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                         std::shared_ptr<TimerSource> timers);

    void startConnect();  // "device/connect"
    void disconnect();    // "device/disconnect"

private:
    void bindChannel();
};

}  // namespace dsp_panel
