#include "ui/controller/DeviceStatusController.h"

#include <utility>

namespace dsp_panel {

DeviceStatusController::DeviceStatusController(std::unique_ptr<DeviceStatusProvider> provider)
    : provider_(std::move(provider)) {}

void DeviceStatusController::onClick(std::int64_t status) {
    if (status == 0 || status == 3)
        provider_->startConnect();
    else if (status == 2)
        provider_->disconnect();
}

void DeviceStatusController::updateDeviceStatus(const DeviceStatus& record) {
    record_ = record;
    notify();
}

}  // namespace dsp_panel
