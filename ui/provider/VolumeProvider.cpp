#include "ui/provider/VolumeProvider.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/VolumeController.h"
#include "ui/model/StatusModels.h"

namespace dsp_panel {

VolumeProvider::VolumeProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                               std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)) {
    bindChannel();
}

void VolumeProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.volume", "Volume Provider receive : ", [this](const std::string& text) {
        const auto volume = Volume::fromJson(text);
        if (auto* controller = registry().find<VolumeController>())
            controller->updateVolume(volume);
    });
}

}  // namespace dsp_panel
