/*
 * Sends compressor edits to the host through one throttle per parameter and takes in the values
 * the device reports. An incoming message first resets the throttles and then goes to the
 * controller, so both start from the same device state.
 */
#include "ui/provider/CompressorProvider.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/model/DynamicsModels.h"

namespace dsp_panel {

namespace {
constexpr const char* kMethod = "update/compressor";
constexpr const char* kLogPrefix = "Compressor set ";
}  // namespace

CompressorProvider::CompressorProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                                       std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, registry, std::move(timers)),
      attack_(parameterThrottle(kMethod, kLogPrefix, "attack", -1)),
      release_(parameterThrottle(kMethod, kLogPrefix, "release", -1)),
      threshold_(parameterThrottle(kMethod, kLogPrefix, "threshold", -60)),
      ratio_(parameterThrottle(kMethod, kLogPrefix, "ratio", -1)) {
    // Comes after the throttles are built, because the message handler uses them.
    bindChannel();
}

void CompressorProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.compressor", "Compressor Provider receive : ", [this](const std::string& text) {
        // Decoding comes first: if it throws, bindMessage drops the message and no throttle has
        // been reset.
        const auto model = CompressorModel::fromJson(text);
        // The device's values replace the edited ones the throttles remember.
        attack_.reset(model.attack);
        release_.reset(model.release);
        threshold_.reset(model.threshold);
        ratio_.reset(model.ratio);
        // The throttles are reset even when no controller is registered to show the values.
        if (auto* controller = registry().find<CompressorController>())
            controller->updateCompressor(model);
    });
}

void CompressorProvider::flushPendingSends() {
    // The list holds addresses, so the members themselves are flushed and not copies.
    for (auto* throttle : {&attack_, &release_, &threshold_, &ratio_})
        throttle->flush();
}

}  // namespace dsp_panel
