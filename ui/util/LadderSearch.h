#pragma once

#include <vector>

namespace dsp_panel {

// The rung `rungs` steps up (down when negative) from `position`, kept on the ladder. A value on no
// rung (position -1) steps to the first rung in both directions.
int stepLadderPosition(const std::vector<double>& ladder, int position, int rungs);

// The rung `rungs` steps up (down when negative) from `value`, kept on the ladder. From a value on no
// rung, the first step goes to the nearest rung on that side.
double stepFromValue(const std::vector<double>& ladder, double value, int rungs);

// Nearest rung by walking the ladder: lower starts at `start`, upper at `end`; lower becomes the
// last rung not above `value`, upper the first rung above it. A tie goes to the lower.
double nearestRung(const std::vector<double>& ladder, double value, double start, double end);

// The rungs either side of `value` by binary search: the last rung not above it and the first above it,
// both the end rung when `value` is at or beyond an end. The ladder must not be empty.
struct RungsAround {
    double below;
    double above;
};
RungsAround rungsAround(const std::vector<double>& ladder, double value);

// Nearest rung by binary search, kept to the first and last rungs. A tie goes to the lower.
double takeClose(const std::vector<double>& ladder, double value);

}  // namespace dsp_panel
