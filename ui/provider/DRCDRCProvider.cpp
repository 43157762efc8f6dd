/*
 * Connects the five DRC/DRE parameters with the host in both directions. A received record resets
 * the throttles first and then goes to the controller found in the registry, while an edit waits
 * in its throttle for the delay or for flushPendingSends. The calls share one method name and are
 * told apart by the parameter's key.
 */
#include "ui/provider/DRCDRCProvider.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/model/DynamicsModels.h"

namespace dsp_panel {

namespace {
constexpr const char* kMethod = "update/drcdre";
constexpr const char* kLogPrefix = "Drcdre set ";
}  // namespace

// Before the first record a throttle compares edits with its start value, the last argument here:
// a threshold set to exactly -100 then sends nothing.
DRCDRCProvider::DRCDRCProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                               std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)),
      attack_(parameterThrottle(kMethod, kLogPrefix, "attack", -1)),
      release_(parameterThrottle(kMethod, kLogPrefix, "release", -1)),
      threshold_(parameterThrottle(kMethod, kLogPrefix, "threshold", -100)),
      ratio_(parameterThrottle(kMethod, kLogPrefix, "ratio", -1)),
      depth_(parameterThrottle(kMethod, kLogPrefix, "depth", -20)) {
    bindChannel();
}

void DRCDRCProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.drcdre", "drcdre Provider receive : ", [this](const std::string& text) {
        const auto model = DRCDRCModel::fromJson(text);
        // The device's values replace the edited ones the throttles remember.
        attack_.reset(model.attack);
        release_.reset(model.release);
        threshold_.reset(model.threshold);
        ratio_.reset(model.ratio);
        depth_.reset(model.depth);
        // Looked up anew for each message; when there is no controller, the throttles are still
        // reset and the record is dropped.
        if (auto* controller = registry().find<DrcdreController>())
            controller->updateDrcdre(model);
    });
}

void DRCDRCProvider::flushPendingSends() {
    for (auto* throttle : {&attack_, &release_, &threshold_, &ratio_, &depth_})
        throttle->flush();
}

}  // namespace dsp_panel
