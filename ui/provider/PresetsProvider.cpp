#include "ui/provider/PresetsProvider.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/PresetsController.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/ArgumentText.h"

namespace dsp_panel {

PresetsProvider::PresetsProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                                 std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)) {
    bindChannel();
}

void PresetsProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.presets", "Presets Provider receive : ", [this](const std::string& text) {
        const auto presets = Presets::fromJson(text);
        if (auto* controller = registry().find<PresetsController>())
            controller->updatePresets(presets);
    });
}

void PresetsProvider::sendPresets(double value) { invoke("update/presets", ArgumentText::presets(value)); }

void PresetsProvider::savePresets(double value) { invoke("save/presets", ArgumentText::presets(value)); }

}  // namespace dsp_panel
