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
    // What the link is doing, for the status line; unknown until the host first says.
    const LinkStatus& linkStatus() const { return linkStatus_; }
    bool isConnected() const {
        return static_cast<ConnectionStatus>(record_.deviceStatus) == ConnectionStatus::Connected;
    }

    // The connection button: in state 0 or 3 connects, in state 2 disconnects, otherwise does nothing.
    void onClick(std::int64_t status);

    // From the host: replace the record.
    void receive(const DeviceStatus& record) override;
    void receive(const LinkStatus& record) override;

private:
    std::unique_ptr<DeviceStatusProvider> provider_;
    DeviceStatus record_;
    LinkStatus linkStatus_;
};

}  // namespace dsp_panel
