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

template <class Controller, class Provider>
void registerPair(ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                  const std::shared_ptr<TimerSource>& timers) {
    auto provider = std::make_unique<Provider>(messenger, registry, timers);
    registry.put(std::make_unique<Controller>(std::move(provider)));
}

}  // namespace

void registerControllers(ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                         std::shared_ptr<TimerSource> timers) {
    if (!timers)
        timers = std::make_shared<QtTimerSource>(&messenger);
    registerPair<DrcdreController, DRCDRCProvider>(registry, messenger, timers);
    registerPair<CompressorController, CompressorProvider>(registry, messenger, timers);
    registerPair<LimiterController, LimiterProvider>(registry, messenger, timers);
    registerPair<PeqController, PeqProvider>(registry, messenger, timers);
    registerPair<VolumeController, VolumeProvider>(registry, messenger, timers);
    registerPair<DeviceStatusController, DeviceStatusProvider>(registry, messenger, timers);
    registerPair<PresetsController, PresetsProvider>(registry, messenger, timers);
    registry.put(std::make_unique<EditHistory>(std::make_unique<EditMenuProvider>(messenger, registry, timers),
                                               registry, timers));
}

DynamicsStageController& dynamicsController(ControllerRegistry& registry, DynamicsStage stage) {
    switch (stage) {
    case DynamicsStage::Drcdre:
        return registry.get<DrcdreController>();
    case DynamicsStage::Compressor:
        return registry.get<CompressorController>();
    case DynamicsStage::Limiter:
        break;
    }
    return registry.get<LimiterController>();
}

}  // namespace dsp_panel
