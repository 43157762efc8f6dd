#include "ui/util/EqCurveUtil.h"

#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"

#include <cmath>
#include <utility>

namespace dsp_panel {

namespace {

double angularFrequency(double frequency) { return EqCurveUtil::kTwoPi * frequency / BiquadDesign::kSampleRate; }

Complex unitDelay(double w) { return {std::cos(w), -std::sin(w)}; }

// p2·z² + p1·z + p0, the same operations in the same order wherever a polynomial is evaluated, so the
// grid and the single-frequency paths agree to the bit for each section.
Complex polynomial(double p0, double p1, double p2, Complex z, Complex z2) {
    return z2.mulNum(p2).add(z.mulNum(p1)).addNum(p0);
}

double decibels(Complex h) {
    const double magnitude = std::abs(std::sqrt(h.re * h.re + h.im * h.im));
    return 20.0 * std::log(magnitude) / std::log(10.0);
}

}  // namespace

ResponseGrid::ResponseGrid(std::vector<double> frequencies) : frequencies_(std::move(frequencies)) {
    z_.reserve(frequencies_.size());
    z2_.reserve(frequencies_.size());
    for (double f : frequencies_) {
        const Complex z = unitDelay(angularFrequency(f));
        z_.push_back(z);
        z2_.push_back(z.mul(z));
    }
}

namespace EqCurveUtil {

Complex getFreqwItem(const Coeff& section, double w) {
    const Complex z = unitDelay(w);
    const Complex z2 = z.mul(z);
    const Complex numerator = polynomial(section.b0, section.b1, section.b2, z, z2);
    const Complex denominator = polynomial(section.a0, section.a1, section.a2, z, z2);
    return numerator.div(denominator);
}

Complex getFreqw(const std::vector<Coeff>& sections, double w) {
    if (sections.empty())
        return {1.0, 0.0};
    Complex response = getFreqwItem(sections.front(), w);
    for (size_t i = 1; i < sections.size(); ++i)
        response = response.mul(getFreqwItem(sections[i], w));
    return response;
}

std::vector<double> getMultiFreq(const std::vector<Coeff>& sections, const std::vector<double>& frequencies) {
    return getMultiFreq(sections, ResponseGrid(frequencies));
}

std::vector<double> getMultiFreq(const std::vector<Coeff>& sections, const ResponseGrid& grid) {
    const auto& zs = grid.unitDelays();
    const auto& z2s = grid.unitDelaysSquared();
    std::vector<double> result(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        // Numerators and denominators are multiplied separately and divided once per point: the same
        // response as dividing per section, with one complex division instead of 31.
        Complex numerator{1.0, 0.0};
        Complex denominator{1.0, 0.0};
        for (const Coeff& s : sections) {
            numerator = numerator.mul(polynomial(s.b0, s.b1, s.b2, zs[i], z2s[i]));
            denominator = denominator.mul(polynomial(s.a0, s.a1, s.a2, zs[i], z2s[i]));
        }
        result[i] = decibels(numerator.div(denominator));
    }
    return result;
}

std::vector<Coeff> sectionsOf(const PeqList& bands) {
    std::vector<Coeff> sections;
    sections.reserve(bands.size());
    for (const auto& band : bands)
        sections.push_back(BiquadDesign::getSectionsMatrix(band->gain, band->freq, band->q, band->type));
    return sections;
}

const ResponseGrid& evaluationGrid() {
    static const ResponseGrid grid = [] {
        std::vector<double> frequencies{10.0, 10.1, 10.2, 10.3, 10.4, 10.5, 10.6, 10.7, 10.8, 10.9,
                                        11.5, 12.0, 12.5, 13.0, 13.5, 14.0, 14.5, 15.0, 15.5, 16.0,
                                        16.5, 17.0, 17.5, 18.0, 18.5, 19.0, 19.5};
        const auto& ladder = PeqPostList::eq_freq_list();
        frequencies.insert(frequencies.end(), ladder.begin(), ladder.end());
        frequencies.insert(frequencies.end(), {21000.0, 22000.0, 22500.0, 23000.0, 23500.0, 24000.0});
        return ResponseGrid(std::move(frequencies));
    }();
    return grid;
}

}  // namespace EqCurveUtil

}  // namespace dsp_panel
