#pragma once

#include <vector>

namespace dsp_panel {

// The ladders of allowed values. A position in a ladder is the device's index for that value; a value
// is found by exact equality.
// The namespace and its lists keep the design's names.
// NOLINTBEGIN(readability-identifier-naming)
namespace PeqPostList {

// 362 band frequencies, 19.7 Hz to 20600 Hz, 36 to the octave, 1000 Hz at position 204.
const std::vector<double>& eq_freq_list();
// 181 gain positions: entry i is i itself and stands for 0.2·i − 24 dB (see gainOfPosition).
const std::vector<double>& eq_gain_list();
// 101 band Q values, 0.4 to 128.
const std::vector<double>& eq_q_list();
// 25 slope values: the first 25 Q values, 0.4 to 1.6.
const std::vector<double>& eq_s_list();
// 41 dynamics ratios, 1.0 to 30, then 100.
const std::vector<double>& ratio_list();
// NOLINTEND(readability-identifier-naming)

// The position of `value` in `ladder`, or -1 when it is not an entry.
int positionOf(const std::vector<double>& ladder, double value);
// The gain of a gain position: 0.2·position − 24, rounded to one decimal (120 → 0.0, 0 → −24.0).
double gainOfPosition(int position);

}  // namespace PeqPostList

}  // namespace dsp_panel
