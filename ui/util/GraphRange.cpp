/*
 * Picks the gain range of a graph from its response values, then the gains to label within that
 * range. Both work in multiples of one step, and the label step doubles once the range gets wide.
 */
#include "ui/util/GraphRange.h"

#include <algorithm>
#include <cmath>

namespace dsp_panel::graph_range {
namespace {

// A response that only touches a step (+12.0000001 dB from a sum of doubles) does not widen the range.
constexpr double kTouch = 1e-6;
constexpr double kWideSpan = 54.0;

}  // namespace

GraphRange fitting(const std::vector<double>& db) {
    double highest = kDefault.top;
    double lowest = kDefault.bottom;
    for (double value : db) {
        if (!std::isfinite(value))
            continue;
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    // Rounds outwards to a whole step: a peak of 13 dB gives a top of 18.
    const double top = kStep * std::ceil((highest - kTouch) / kStep);
    const double bottom = kStep * std::floor((lowest + kTouch) / kStep);
    return {std::clamp(top, kDefault.top, kWidest.top), std::clamp(bottom, kWidest.bottom, kDefault.bottom)};
}

double labelStep(GraphRange range) {
    return range.span() <= kWideSpan ? kStep : 2 * kStep;
}

std::vector<double> labelledGains(GraphRange range) {
    const double step = labelStep(range);
    std::vector<double> gains;
    // Starts at the highest multiple not above the top: for 30 to -36 the step is 12, giving 24,
    // 12, 0, -12, -24, -36.
    for (double gain = step * std::floor(range.top / step); gain >= range.bottom; gain -= step)
        gains.push_back(gain);
    return gains;
}

}  // namespace dsp_panel::graph_range
