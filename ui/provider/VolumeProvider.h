#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

namespace dsp_panel {

// The volume's channel client: receives the volume record and sends the volume the user sets, through
// a throttle like every other edit.
class VolumeProvider : public BaseProvider, public ReceiverSlot<Volume> {
public:
    VolumeProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Sends "update/volume" (throttled) with the device's value for `volume` dB (v × 0.5 − 120 dB), the
    // nearest value kept to 0 .. 240.
    void sendVolume(double volume);
    void flushPendingSends() override { throttle_.flush(); }
    void dropPendingSends() override { throttle_.reset(throttle_.lastValue()); }
    bool hasWaitingSend() const override { return throttle_.isPending(); }

private:
    void bindChannel();
    ScalarThrottle throttle_;
};

}  // namespace dsp_panel
