#pragma once

#include <vector>

namespace dsp_panel {

// The rung one step up or down from `position`, kept on the ladder. A value on no rung (position
// -1) steps to the first rung in both directions.
int stepLadderPosition(const std::vector<double>& ladder, int position, bool up);

// Nearest rung by walking the ladder: lower starts at `start`, upper at `end`; lower becomes the
// last rung not above `value`, upper the first rung above it. A tie goes to the lower.
double nearestRung(const std::vector<double>& ladder, double value, double start, double end);

// Nearest rung by binary search, kept to the first and last rungs. A tie goes to the lower.
double takeClose(const std::vector<double>& ladder, double value);

}  // namespace dsp_panel
