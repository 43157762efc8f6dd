#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The preset's channel client: receives the active preset, asks the host to switch to or save a preset.
class PresetsProvider : public BaseProvider {
public:
    PresetsProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                    std::shared_ptr<TimerSource> timers);

    // "update/presets" and "save/presets"; edits still waiting for their delayed send go out first.
    void sendPresets(double value);
    void savePresets(double value);

private:
    void bindChannel();
    void flushPendingEdits() const;
};

}  // namespace dsp_panel
