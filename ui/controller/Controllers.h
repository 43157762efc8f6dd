#pragma once

#include "channel/BinaryMessenger.h"
#include "ui/model/DynamicsStage.h"
#include "ui/util/TimerSource.h"

#include <memory>

namespace dsp_panel {

class ControllerRegistry;
class DynamicsStageController;

// Creates the seven channel clients on `messenger`, each followed by its controller, registered in
// `registry` in this order: DRC/DRE, compressor, limiter, equaliser, volume, device status, presets.
// Then the editing history, which watches the sound controllers.
// Without `timers`, delayed sends use Qt single-shot timers that die with the messenger.
void registerControllers(ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                         std::shared_ptr<TimerSource> timers = nullptr);

// Sends at once every edit still waiting in a channel client's delay (the host asks before it quits).
void flushPendingSends(ControllerRegistry& registry);

// The registered controller of a dynamics stage.
DynamicsStageController& dynamicsController(ControllerRegistry& registry, DynamicsStage stage);

}  // namespace dsp_panel
