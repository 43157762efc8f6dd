#pragma once

#include <QSizeF>

namespace dsp_panel {

// The graph's plot rectangle and its axes for a paint area of a given size, shared by the painters and
// the gesture layer: frequency on a log scale from 10 Hz (left) to 24 kHz (right), gain from +12 dB (top)
// to -24 dB (bottom).
class PeqPlotArea {
public:
    static constexpr double kMinFreq = 10.0;
    static constexpr double kMaxFreq = 24000.0;
    static constexpr double kMaxGain = 12.0;
    static constexpr double kMinGain = -24.0;
    // The plot's left edge as a share of the area's width.
    static constexpr double kLeftShare = 0.05;

    explicit PeqPlotArea(QSizeF size);

    double width() const { return size_.width(); }
    double height() const { return size_.height(); }
    double left() const { return left_; }
    double right() const { return right_; }
    double top() const { return top_; }
    double bottom() const { return bottom_; }

    double xOfFreq(double freq) const;
    double yOfGain(double gain) const;

private:
    QSizeF size_;
    double left_;
    double right_;
    double top_;
    double bottom_;
};

}  // namespace dsp_panel
