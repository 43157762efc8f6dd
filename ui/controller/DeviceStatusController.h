#pragma once

#include "ui/controller/BaseController.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/DeviceStatusProvider.h"

#include <cstdint>
#include <memory>

namespace dsp_panel {

// The connection state: 0 and 3 not connected, 1 connecting, 2 connected, 4 disconnecting.
class DeviceStatusController : public BaseController, public DeviceStatusProvider::Receiver {
public:
    explicit DeviceStatusController(std::unique_ptr<DeviceStatusProvider> provider);

    DeviceStatusProvider& provider() { return *provider_; }
    const DeviceStatus& record() const { return record_; }

    // The connection button: in state 0 or 3 connects, in state 2 disconnects, otherwise does nothing.
    void onClick(std::int64_t status);

    // From the host: replaces the record.
    void receive(const DeviceStatus& record) override;

private:
    std::unique_ptr<DeviceStatusProvider> provider_;
    DeviceStatus record_;
};

}  // namespace dsp_panel
