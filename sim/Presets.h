#pragma once

#include "sim/RegisterModel.h"

namespace z83::sim {

inline constexpr int kBuiltInPresetCount = device::kFirstUserPreset;

// Every band at its default frequency, 0 dB, Q 1.0, slope 0.71; the equaliser not bypassed.
Sound flatSound();
// The sound presets 0 to 6 (Pop, Rock, Jazz, Classical, Bass, Vocal, Treble).
Sound builtInSound(int preset);
// The device's volume value after power-up (-20 dB).
inline constexpr std::uint16_t kInitialVolume = 200;

}  // namespace z83::sim
