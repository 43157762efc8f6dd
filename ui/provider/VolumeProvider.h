#pragma once

#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The volume's channel client: receives the volume record. The panel sends no volume.
class VolumeProvider : public BaseProvider {
public:
    VolumeProvider(channel::BinaryMessenger& messenger, ControllerRegistry& registry,
                   std::shared_ptr<TimerSource> timers);

private:
    void bindChannel();
};

}  // namespace dsp_panel
