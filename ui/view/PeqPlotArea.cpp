/*
 * Maps frequency and gain to pixels within a plot rectangle that takes fixed shares of the paint
 * area.
 */
#include "ui/view/PeqPlotArea.h"

#include <cmath>

namespace dsp_panel {

PeqPlotArea::PeqPlotArea(QSizeF size)
    : size_(size),
      left_(kLeftShare * size.width()),
      right_(0.97 * size.width()),
      top_(0.1 * size.height()),
      bottom_(0.9 * size.height()) {}

// Equal frequency ratios get equal widths; freq must be above 0.
double PeqPlotArea::xOfFreq(double freq) const {
    return (std::log2(freq) - std::log2(kMinFreq)) * (right_ - left_) / (std::log2(kMaxFreq) - std::log2(kMinFreq)) +
           left_;
}

double PeqPlotArea::yOfGain(double gain) const {
    return top_ + (kMaxGain - gain) * (bottom_ - top_) / (kMaxGain - kMinGain);
}

}  // namespace dsp_panel
