/*
 * Joins the limiter's three parameters to the host's channel and method. Edits pass through one
 * throttle per parameter and leave it after the delay or on flushPendingSends. Received records go
 * the other way, first into the throttles' recorded values and then to the controller.
 */
#include "ui/provider/LimiterProvider.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/LimiterController.h"
#include "ui/model/DynamicsModels.h"

namespace dsp_panel {

namespace {
constexpr const char* kMethod = "update/limiter";
constexpr const char* kLogPrefix = "Limiter set ";
}  // namespace

LimiterProvider::LimiterProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                                 std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)),
      attack_(parameterThrottle(kMethod, kLogPrefix, "attack", -1)),
      release_(parameterThrottle(kMethod, kLogPrefix, "release", -1)),
      threshold_(parameterThrottle(kMethod, kLogPrefix, "threshold", -60)) {
    bindChannel();
}

void LimiterProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.limiter", "Limiter Provider receive : ", [this](const std::string& text) {
        const auto model = LimiterModel::fromJson(text);
        // The device's values replace the edited ones the throttles remember.
        attack_.reset(model.attack);
        release_.reset(model.release);
        threshold_.reset(model.threshold);
        // The throttles already hold the new values here, so a controller that sends one of them
        // back unchanged causes no call.
        if (auto* controller = registry().find<LimiterController>())
            controller->updateLimiter(model);
    });
}

// A throttle without a pending send returns at once, so a repeated flush sends nothing twice.
void LimiterProvider::flushPendingSends() {
    for (auto* throttle : {&attack_, &release_, &threshold_})
        throttle->flush();
}

}  // namespace dsp_panel
