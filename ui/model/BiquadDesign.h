#pragma once

#include "ui/model/Coeff.h"

#include <cstdint>

namespace dsp_panel {

// Band filters after the Audio EQ Cookbook, at the device's 96 kHz sample rate. Only drawn; the device
// filters by itself.
namespace BiquadDesign {  // NOLINT(readability-identifier-naming): the design's name

inline constexpr double kSampleRate = 96000.0;

// type: a FilterType (FilterType.h); any other type is the identity section. The shelves take `q` like the peaking
// filter.
Coeff getSectionsMatrix(double gain, double freq, double q, std::int64_t type);
// The same section at another sample rate: the simulator filters its audio at the audio server's rate.
Coeff getSectionsMatrix(double gain, double freq, double q, std::int64_t type, double sampleRate);

}  // namespace BiquadDesign

}  // namespace dsp_panel
