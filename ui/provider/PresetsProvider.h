#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The preset's channel client: receives the active preset, asks the host to switch to or save a preset.
class PresetsProvider : public BaseProvider {
public:
    PresetsProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                    std::shared_ptr<TimerSource> timers);

    void sendPresets(double value);  // "update/presets"
    void savePresets(double value);  // "save/presets"

private:
    void bindChannel();
};

}  // namespace dsp_panel
