#include "ui/provider/PresetsProvider.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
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

void PresetsProvider::sendPresets(double value) {
    flushPendingEdits();
    invoke("update/presets", ArgumentText::presets(value));
}

void PresetsProvider::savePresets(double value) {
    flushPendingEdits();
    invoke("save/presets", ArgumentText::presets(value));
}

// Edits still waiting for their delayed send go out ahead of the preset call: the host keeps calls in
// order, so a saved preset holds them and a switched-to preset does not receive them afterwards.
void PresetsProvider::flushPendingEdits() const {
    if (auto* peq = registry().find<PeqController>())
        peq->provider().flushPendingSends();
    if (auto* drcdre = registry().find<DrcdreController>())
        drcdre->provider().flushPendingSends();
    if (auto* compressor = registry().find<CompressorController>())
        compressor->provider().flushPendingSends();
    if (auto* limiter = registry().find<LimiterController>())
        limiter->provider().flushPendingSends();
}

}  // namespace dsp_panel
