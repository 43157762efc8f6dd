#pragma once

namespace dsp_panel {

// The values the panel's number fields accept for what a person types. The fields and the
// command-line tool both snap through these, so a typed value lands on the same rung everywhere.

struct ValueLimits {
    double min;
    double max;
};

inline constexpr ValueLimits kBandFreqLimits{19.7, 20600.0};
inline constexpr ValueLimits kBandQLimits{0.4, 128.0};
inline constexpr ValueLimits kBandGainLimits{-24.0, 12.0};
inline constexpr ValueLimits kVolumeLimits{-120.0, 0.0};

// The multiple of 0.2 with the sign of `value` and the largest magnitude not above |value|, judged
// on the shortest decimal text of `value`, so that a typed multiple of 0.2 keeps its value.
double truncateToFifth(double value);

// A typed band frequency: kept to the ladder's ends, else the nearest rung (a tie to the lower).
double snapTypedFrequency(double hz);
// A typed band Q, the same way on the Q ladder.
double snapTypedQ(double q);
// A typed band gain: kept to -24 .. +12 dB, else truncated to 0.2 dB; the double of its one-decimal text.
double snapTypedGain(double db);
// A typed volume: kept to -120 .. 0 dB, else the nearest 0.5 dB step (a tie to the louder).
double snapTypedVolume(double db);
// A typed dynamics ratio: the nearest rung of the ratio ladder, kept to its ends.
double snapTypedRatio(double ratio);
// A typed dynamics value: kept to its field's range.
double snapTypedDynamics(const ValueLimits& limits, double value);

}  // namespace dsp_panel
