#pragma once

#include <memory>

#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiRequests.h"
#include "host/link/SerialModel.h"
#include "host/shell/DeviceModel.h"

namespace z83 {

// The program's device model: the serial connection manager, whose decoded frames go through the
// response dispatch to the bridge, and the UI requests written on its link.
class SerialDeviceModel final : public DeviceModel {
public:
    SerialDeviceModel(AppBridge& bridge, std::shared_ptr<SerialPortFactory> ports, SerialModelOptions options);

    void start() override;
    void disconnect() override;
    UiRequests& requests() override { return requests_; }

    SerialModel& serialModel() { return serialModel_; }

private:
    ResponseDispatch dispatch_;
    SerialModel serialModel_;
    UiRequests requests_;
};

}  // namespace z83
