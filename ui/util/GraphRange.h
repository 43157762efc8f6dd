#pragma once

#include <vector>

namespace dsp_panel {

// The gains the graph spans from its top edge to its bottom edge. By default +12 dB to -24 dB, the
// bands' own range; it widens in steps of the grid's labels when the summed response goes beyond it,
// so that the whole curve is in view.
struct GraphRange {
    double top = 12.0;
    double bottom = -24.0;

    double span() const { return top - bottom; }
    bool operator==(const GraphRange&) const = default;
};

namespace graph_range {

inline constexpr GraphRange kDefault{};
// The range grows by the grid's label step, and by at most this much beyond either default end.
inline constexpr double kStep = 6.0;
inline constexpr double kMostHeadroom = 36.0;
inline constexpr GraphRange kWidest{kDefault.top + kMostHeadroom, kDefault.bottom - kMostHeadroom};

// The smallest range, in whole steps, that holds the default range and every finite value of `db` (an
// exact notch's minus infinity is left out), but no wider than kWidest.
GraphRange fitting(const std::vector<double>& db);

// The gains labelled on the axis, top first: every multiple of the label step within the range. The
// step is 6 dB while the range spans up to 54 dB, else 12 dB, so that the labels never crowd.
double labelStep(GraphRange range);
std::vector<double> labelledGains(GraphRange range);

}  // namespace graph_range

}  // namespace dsp_panel
