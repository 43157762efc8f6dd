#pragma once

#include "device/DeviceFacts.h"

#include <algorithm>
#include <cstdint>

// How the equaliser file stores the values that are not ladder positions. Each is kept as a whole
// number from 0 to a maximum; reading clamps the number into that range before converting it back.
namespace dsp_panel::eq_file {

// value = stored + valueAtZero
struct OffsetRule {
    double valueAtZero;
    double maxStored;

    double stored(double value) const { return value - valueAtZero; }
    double value(double stored) const { return std::clamp(stored, 0.0, maxStored) + valueAtZero; }
};

inline constexpr OffsetRule kDrcdreThreshold{-80, 40};
// Compressor and limiter.
inline constexpr OffsetRule kThreshold{-51, 51};
inline constexpr OffsetRule kRelease{2, 30};
inline constexpr OffsetRule kDepth{-15, 30};

// A gain position p stands for 0.2·p − 24 dB; the volume (never read back) is kept the same way.
inline constexpr double kGainStep = 0.2;
inline constexpr double kGainAtZero = -24;
inline constexpr double kVolumeStep = 0.5;
inline constexpr double kVolumeAtZero = -120;

// attack = 0.1·(stored + 1) ms, kept to 0.1 … 99 ms on reading.
inline constexpr double kAttackStep = 0.1;
inline constexpr double kAttackMin = 0.1;
inline constexpr double kAttackMax = 99;

inline constexpr int kMaxFilterType = 2;
inline constexpr int kBandCount = z83::device::kBandCount;

// A larger file is no equaliser file (one is about 10 KiB) and is refused before it is parsed, by the panel
// and z83ctl alike.
inline constexpr std::int64_t kMaxFileBytes = 1024 * 1024;

}  // namespace dsp_panel::eq_file
