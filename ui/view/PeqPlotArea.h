#pragma once

#include "ui/util/GraphRange.h"

#include <QSizeF>

namespace dsp_panel {

// The graph's plot rectangle and its axes for a paint area of a given size, shared by the painters and
// the gesture layer: frequency on a log scale from 10 Hz (left) to 24 kHz (right), gain from the range's
// top (+12 dB by default) to its bottom (-24 dB by default).
class PeqPlotArea {
public:
    static constexpr double kMinFreq = 10.0;
    static constexpr double kMaxFreq = 24000.0;
    // The gains a band can have, which is also the graph's default range.
    static constexpr double kMaxGain = graph_range::kDefault.top;
    static constexpr double kMinGain = graph_range::kDefault.bottom;
    // The plot's left edge as a share of the area's width.
    static constexpr double kLeftShare = 0.05;

    explicit PeqPlotArea(QSizeF size, GraphRange range = graph_range::kDefault);

    double width() const { return size_.width(); }
    double height() const { return size_.height(); }
    double left() const { return left_; }
    double right() const { return right_; }
    double top() const { return top_; }
    double bottom() const { return bottom_; }
    const GraphRange& range() const { return range_; }

    double xOfFreq(double freq) const;
    double freqOfX(double x) const;
    double yOfGain(double gain) const;

private:
    QSizeF size_;
    GraphRange range_;
    double left_;
    double right_;
    double top_;
    double bottom_;
};

}  // namespace dsp_panel
