#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"

namespace dsp_panel {

// The volume's channel client: receives the volume record and sends the volume that an imported
// equaliser file's preamp sets.
class VolumeProvider : public BaseProvider {
public:
    // Hears the record each message from the host carries.
    class Receiver {
    public:
        virtual void receive(const Volume& record) = 0;

    protected:
        ~Receiver() = default;
    };

    VolumeProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Not owned: the controller that owns this client sets itself here and outlives it. Until a receiver
    // is set, received records are dropped.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

    // Sends "update/volume" at once with the device's value for `volume` dB (v × 0.5 − 120 dB), the
    // nearest value kept to 0 .. 240.
    void sendVolume(double volume);

private:
    void bindChannel();
    Receiver* receiver_ = nullptr;
};

}  // namespace dsp_panel
