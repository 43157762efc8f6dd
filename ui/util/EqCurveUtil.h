#pragma once

#include "ui/model/Coeff.h"
#include "ui/model/Complex.h"
#include "ui/model/Peq.h"

#include <vector>

namespace dsp_panel {

// Frequencies at which a response is evaluated, with z = e^(−jw) and z² worked out once per point, so
// evaluating the same grid again (every repaint of the curve) needs no trigonometry. The parts are kept in
// separate arrays so the evaluation runs over all points of one section at a time.
class ResponseGrid {
public:
    explicit ResponseGrid(std::vector<double> frequencies);

    const std::vector<double>& frequencies() const { return frequencies_; }
    size_t size() const { return frequencies_.size(); }

    // The cascade's magnitude in dB at each point (EqCurveUtil::getMultiFreq).
    std::vector<double> magnitudesDb(const std::vector<Coeff>& sections) const;

private:
    std::vector<double> frequencies_;
    std::vector<double> zRe_, zIm_, z2Re_, z2Im_;
};

namespace EqCurveUtil {  // NOLINT(readability-identifier-naming): the design's name

inline constexpr double kTwoPi = 6.283185307179586;

// The response of one section at normalised angular frequency w (radians per sample).
Complex getFreqwItem(const Coeff& section, double w);
// The response of the cascade: section 0 times section 1 times ...
Complex getFreqw(const std::vector<Coeff>& sections, double w);
// The cascade's magnitude in dB at each frequency (Hz), in order. 0 dB where every section is flat;
// minus infinity at an exact zero of the response.
std::vector<double> getMultiFreq(const std::vector<Coeff>& sections, const std::vector<double>& frequencies);
std::vector<double> getMultiFreq(const std::vector<Coeff>& sections, const ResponseGrid& grid);

// One section per band, in band order.
std::vector<Coeff> sectionsOf(const PeqList& bands);
std::vector<Coeff> sectionsOf(const std::vector<Peq>& bands);

// The graph's fixed grid: 27 points from 10 Hz to 19.5 Hz (no 11.0), every entry of the frequency ladder,
// then 21000, 22000, 22500, 23000, 23500 and 24000 Hz; 395 points in all.
const ResponseGrid& evaluationGrid();

}  // namespace EqCurveUtil

}  // namespace dsp_panel
