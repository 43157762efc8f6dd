#include "ui/provider/DeviceStatusProvider.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/model/StatusModels.h"

namespace dsp_panel {

DeviceStatusProvider::DeviceStatusProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                                           std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)) {
    bindChannel();
}

void DeviceStatusProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.device_status",
                "DeviceStatus Provider receive : ", [this](const std::string& text) {
                    const auto status = DeviceStatus::fromJson(text);
                    if (auto* controller = registry().find<DeviceStatusController>())
                        controller->updateDeviceStatus(status);
                });
}

void DeviceStatusProvider::startConnect() {
    invoke("device/connect");
}

void DeviceStatusProvider::disconnect() {
    invoke("device/disconnect");
}

}  // namespace dsp_panel
