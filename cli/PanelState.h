#pragma once

#include <vector>

#include "cli/DeviceSession.h"
#include "ui/model/Peq.h"
#include "ui/sounds/SoundSnapshot.h"

// The device's state in the panel's models, each value as the panel reads it from the host's records.
namespace z83::cli {

std::vector<dsp_panel::Peq> panelBands(const DeviceState& state);
// The bands, bypass, volume and dynamics; what the device has not sent is off, 0 dB and zero.
dsp_panel::sound_snapshot::Sound panelSound(const DeviceState& state);

// The volume on the device's 0.5 dB steps from -120 to 0 dB, as the device's own value.
int volumeValue(double db);

}  // namespace z83::cli
