/*
 * Builds the channel clients and their controllers and hands them to the registry, which owns them
 * from then on. The other two functions find the controllers there by class, so
 * registerControllers must have run on the same registry first: get() throws std::logic_error for
 * a missing one.
 */
#include "ui/controller/Controllers.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"

namespace dsp_panel {

namespace {

// The controller takes the client and the registry takes the controller, so the returned reference
// holds as long as the registry does.
template <class Controller, class Provider>
Controller& registerPair(ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                         const std::shared_ptr<TimerSource>& timers) {
    return registry.put(std::make_unique<Controller>(std::make_unique<Provider>(messenger, timers)));
}

}  // namespace

void registerControllers(ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                         std::shared_ptr<TimerSource> timers) {
    // One timer source serves all the clients and the editing history.
    if (!timers)
        timers = std::make_shared<QtTimerSource>(&messenger);
    auto& drcdre = registerPair<DrcdreController, DRCDRCProvider>(registry, messenger, timers);
    auto& compressor = registerPair<CompressorController, CompressorProvider>(registry, messenger, timers);
    auto& limiter = registerPair<LimiterController, LimiterProvider>(registry, messenger, timers);
    auto& peq = registerPair<PeqController, PeqProvider>(registry, messenger, timers);
    auto& volume = registerPair<VolumeController, VolumeProvider>(registry, messenger, timers);
    registerPair<DeviceStatusController, DeviceStatusProvider>(registry, messenger, timers);
    auto& presets = registerPair<PresetsController, PresetsProvider>(registry, messenger, timers);
    // Throttled edits go out ahead of a preset call, so a saved preset holds them and a switched-to
    // preset does not receive them afterwards.
    presets.provider().setProvidersToFlush(
        {&peq.provider(), &volume.provider(), &drcdre.provider(), &compressor.provider(), &limiter.provider()});
    // Goes last because put() runs onInit() at once, and the history's onInit() looks up the seven
    // controllers registered above.
    registry.put(
        std::make_unique<EditHistory>(std::make_unique<EditMenuProvider>(messenger, timers), registry, timers));
}

// The presets client comes last, so waiting sound edits leave ahead of anything it still holds.
void flushPendingSends(ControllerRegistry& registry) {
    registry.get<DrcdreController>().provider().flushPendingSends();
    registry.get<CompressorController>().provider().flushPendingSends();
    registry.get<LimiterController>().provider().flushPendingSends();
    registry.get<PeqController>().provider().flushPendingSends();
    registry.get<VolumeController>().provider().flushPendingSends();
    registry.get<DeviceStatusController>().provider().flushPendingSends();
    registry.get<PresetsController>().provider().flushPendingSends();
}

DynamicsStageController& dynamicsController(ControllerRegistry& registry, DynamicsStage stage) {
    switch (stage) {
    case DynamicsStage::Drcdre:
        return registry.get<DrcdreController>();
    case DynamicsStage::Compressor:
        return registry.get<CompressorController>();
    case DynamicsStage::Limiter:
        // Leaves the switch for the return below, which also serves a value outside the enum, so
        // no path ends without a return.
        break;
    }
    return registry.get<LimiterController>();
}

}  // namespace dsp_panel
