#pragma once

#include "ui/model/Peq.h"

#include <vector>

namespace dsp_panel::headroom {

// The device's volume is the preamp of the chain: 0.5 dB steps from -120 to 0 dB.
inline constexpr double kVolumeStep = 0.5;
inline constexpr double kMinVolume = -120;
inline constexpr double kMaxVolume = 0;

// The EQ's largest gain in dB between 20 Hz and 20 kHz; 0 when it is bypassed.
double peakGain(const std::vector<Peq>& bands, bool bypassed = false);
// The preamp the bands need so that no frequency rises above the level the volume sets: minus the
// positive peak (0 when the EQ only cuts).
double neededPreamp(const std::vector<Peq>& bands);
// The highest volume on the device's steps at which volume + peak stays at or below 0 dBFS, never above
// the volume now: auto preamp lowers just enough and no further.
double autoPreampVolume(double volume, double peak);
// The nearest volume on the device's steps at or below `volume`, kept in range.
double floorToVolumeStep(double volume);
// The volume after an import changes the bands from `current` to `imported`: the compensation the
// current bands had is taken back and the one the imported bands need is applied, so the user's own
// level stays and importing the same bands twice leaves the volume where it was. Never above `volume`.
double volumeForBands(double volume, const std::vector<Peq>& current, const std::vector<Peq>& imported);
// A loudness estimate of an EQ: its mean gain in dB from 100 Hz to 10 kHz (0 when bypassed).
double loudnessEstimate(const std::vector<Peq>& bands, bool bypassed = false);

}  // namespace dsp_panel::headroom
