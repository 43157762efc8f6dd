#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

namespace dsp_panel {

// The volume's channel client: receives the volume record and sends the volume that an imported
// equaliser file's preamp sets.
class VolumeProvider : public BaseProvider, public ReceiverSlot<Volume> {
public:
    VolumeProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Sends "update/volume" at once with the device's value for `volume` dB (v × 0.5 − 120 dB), the
    // nearest value kept to 0 .. 240.
    void sendVolume(double volume);

private:
    void bindChannel();
};

}  // namespace dsp_panel
