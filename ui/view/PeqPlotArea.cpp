/*
 * Converts between axis values and pixels, using plot edges the constructor fixes as shares of the
 * paint area.
 */
#include "ui/view/PeqPlotArea.h"

#include <cmath>

namespace dsp_panel {

PeqPlotArea::PeqPlotArea(QSizeF size, GraphRange range)
    : size_(size),
      range_(range),
      left_(kLeftShare * size.width()),
      right_(0.97 * size.width()),
      top_(0.1 * size.height()),
      bottom_(0.9 * size.height()) {}

double PeqPlotArea::xOfFreq(double freq) const {
    // Each octave gets the same width; freq must be above zero and isn't clamped to the plot.
    return (std::log2(freq) - std::log2(kMinFreq)) * (right_ - left_) / (std::log2(kMaxFreq) - std::log2(kMinFreq)) +
           left_;
}

double PeqPlotArea::freqOfX(double x) const {
    return std::exp2((x - left_) / (right_ - left_) * (std::log2(kMaxFreq) - std::log2(kMinFreq)) +
                     std::log2(kMinFreq));
}

double PeqPlotArea::yOfGain(double gain) const {
    // Pixel y grows downwards: at height 360 with +12 to -24 dB, 0 dB gives 36 + 12 * 288 / 36 =
    // 132.
    return top_ + (range_.top - gain) * (bottom_ - top_) / range_.span();
}

}  // namespace dsp_panel
