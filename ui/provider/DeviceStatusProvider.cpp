/*
 * Carries the device status and the link status from the host to one receiver, and connect and
 * disconnect requests the other way. The record's type picks the receive overload. The requests
 * carry no arguments and change no state here.
 */
#include "ui/provider/DeviceStatusProvider.h"

#include "ui/model/StatusModels.h"

namespace dsp_panel {

DeviceStatusProvider::DeviceStatusProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)) {
    bindChannel();
}

void DeviceStatusProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.device_status",
                "DeviceStatus Provider receive : ", [this](const std::string& text) {
                    const auto status = DeviceStatus::fromJson(text);
                    // A status that arrives before setReceiver is dropped, not kept for later
                    // delivery.
                    if (receiver_)
                        receiver_->receive(status);
                });
    bindMessage(kLinkStatusChannel, "LinkStatus Provider receive : ", [this](const std::string& text) {
        const auto status = LinkStatus::fromJson(text);
        if (receiver_)
            receiver_->receive(status);
    });
}

void DeviceStatusProvider::startConnect() {
    invoke("device/connect");
}

void DeviceStatusProvider::disconnect() {
    invoke("device/disconnect");
}

}  // namespace dsp_panel
