#include "ui/controller/DeviceStatusController.h"

#include <utility>

namespace dsp_panel {

DeviceStatusController::DeviceStatusController(std::unique_ptr<DeviceStatusProvider> provider)
    : provider_(std::move(provider)) {
    provider_->setReceiver(this);
}

// The button works in every state: while contacting it cancels (the host stops searching), and
// while disconnecting it connects again.
void DeviceStatusController::onClick(std::int64_t status) {
    const auto connection = static_cast<ConnectionStatus>(status);
    if (connection == ConnectionStatus::Connecting || connection == ConnectionStatus::Connected)
        provider_->disconnect();
    else
        provider_->startConnect();
}

void DeviceStatusController::receive(const DeviceStatus& record) {
    record_ = record;
    notify();
}

void DeviceStatusController::receive(const LinkStatus& record) {
    linkStatus_ = record;
    notify();
}

}  // namespace dsp_panel
