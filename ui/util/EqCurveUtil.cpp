#include "ui/util/EqCurveUtil.h"

#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dsp_panel {

namespace {

double angularFrequency(double frequency) {
    return EqCurveUtil::kTwoPi * frequency / BiquadDesign::kSampleRate;
}

Complex unitDelay(double w) {
    return {std::cos(w), -std::sin(w)};
}

// p2·z² + p1·z + p0, the same operations in the same order wherever a polynomial is evaluated, so the
// grid and the single-frequency paths agree to the bit for each section.
Complex polynomial(double p0, double p1, double p2, Complex z, Complex z2) {
    return z2.mulNum(p2).add(z.mulNum(p1)).addNum(p0);
}

}  // namespace

ResponseGrid::ResponseGrid(std::vector<double> frequencies) : frequencies_(std::move(frequencies)) {
    for (double f : frequencies_) {
        const Complex z = unitDelay(angularFrequency(f));
        const Complex z2 = z.mul(z);
        zRe_.push_back(z.re);
        zIm_.push_back(z.im);
        z2Re_.push_back(z2.re);
        z2Im_.push_back(z2.im);
    }
}

namespace {

// numerator[i] ×= b2·z²[i] + b1·z[i] + b0 and denominator[i] ×= a2·z²[i] + a1·z[i] + a0 for every point,
// each polynomial in the order polynomial() takes, so each section's values match the single-frequency
// path. The points are independent, so this loop runs two points at a time; both products in one pass
// read the grid once per section.
struct Points {
    size_t n;
    const double* zRe;
    const double* zIm;
    const double* z2Re;
    const double* z2Im;
};

struct Products {
    double* __restrict numRe;
    double* __restrict numIm;
    double* __restrict denRe;
    double* __restrict denIm;
};

[[gnu::always_inline]] inline void multiplyInSection(size_t n, const double* __restrict zRe,
                                                     const double* __restrict zIm, const double* __restrict z2Re,
                                                     const double* __restrict z2Im, const Coeff& s, Products p) {
    for (size_t i = 0; i < n; ++i) {
        const double nRe = (z2Re[i] * s.b2 + zRe[i] * s.b1) + s.b0;
        const double nIm = z2Im[i] * s.b2 + zIm[i] * s.b1;
        const double dRe = (z2Re[i] * s.a2 + zRe[i] * s.a1) + s.a0;
        const double dIm = z2Im[i] * s.a2 + zIm[i] * s.a1;
        const double numRe = p.numRe[i] * nRe - p.numIm[i] * nIm;
        p.numIm[i] = p.numRe[i] * nIm + p.numIm[i] * nRe;
        p.numRe[i] = numRe;
        const double denRe = p.denRe[i] * dRe - p.denIm[i] * dIm;
        p.denIm[i] = p.denRe[i] * dIm + p.denIm[i] * dRe;
        p.denRe[i] = denRe;
    }
}

void multiplySections(Points z, const std::vector<Coeff>& sections, Products p) {
    for (const Coeff& s : sections)
        multiplyInSection(z.n, z.zRe, z.zIm, z.z2Re, z.z2Im, s, p);
}

#if defined(__x86_64__)
// The same, four points at a time, for processors with AVX2 (picked at run time; the package is built for
// every x86-64). Without FMA: its fused roundings would part this path from the single-frequency one.
[[gnu::target("avx2")]] void multiplySectionsAvx2(Points z, const std::vector<Coeff>& sections, Products p) {
    for (const Coeff& s : sections)
        multiplyInSection(z.n, z.zRe, z.zIm, z.z2Re, z.z2Im, s, p);
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

// |re + i·im| without squaring the parts themselves: the larger part times sqrt(1 + ratio²). Unlike
// std::hypot it has no error handling that keeps the loop below from running two points at a time.
inline double magnitude(double re, double im) {
    const double a = std::abs(re);
    const double b = std::abs(im);
    const double large = std::max(a, b);
    const double ratio = large > 0.0 ? std::min(a, b) / large : 0.0;
    return large * std::sqrt(1.0 + ratio * ratio);
}

}  // namespace

std::vector<double> ResponseGrid::magnitudesDb(const std::vector<Coeff>& sections) const {
    // Numerators and denominators are multiplied up separately and divided once per point: the same
    // response as dividing section by section, with one complex division instead of one per band.
    const size_t n = size();
    std::vector<double> numRe(n, 1.0), numIm(n, 0.0), denRe(n, 1.0), denIm(n, 0.0);
    const Points points{n, zRe_.data(), zIm_.data(), z2Re_.data(), z2Im_.data()};
    const Products products{numRe.data(), numIm.data(), denRe.data(), denIm.data()};
#if defined(__x86_64__)
    if (kHasAvx2)
        multiplySectionsAvx2(points, sections, products);
    else
#endif
        multiplySections(points, sections, products);
    // The two magnitudes apart, never squared: with many sharp bands near one frequency a product can
    // be so small that its square underflows, and the quotient of the squares is 0/0. Their quotient
    // stays near the response's own size, so one logarithm per point serves.
    std::vector<double> ratio(n);
    for (size_t i = 0; i < n; ++i)
        ratio[i] = magnitude(numRe[i], numIm[i]) / magnitude(denRe[i], denIm[i]);
    for (double& value : ratio)
        value = 20.0 * std::log10(value);
    return ratio;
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
    return grid.magnitudesDb(sections);
}

namespace {
Coeff sectionOf(const Peq& band) {
    return BiquadDesign::getSectionsMatrix(band.gain, band.freq, band.q, band.type);
}
}  // namespace

std::vector<Coeff> sectionsOf(const PeqList& bands) {
    std::vector<Coeff> sections;
    sections.reserve(bands.size());
    for (const auto& band : bands)
        sections.push_back(sectionOf(*band));
    return sections;
}

std::vector<Coeff> sectionsOf(const std::vector<Peq>& bands) {
    std::vector<Coeff> sections;
    sections.reserve(bands.size());
    for (const auto& band : bands)
        sections.push_back(sectionOf(band));
    return sections;
}

const ResponseGrid& evaluationGrid() {
    static const ResponseGrid grid = [] {
        std::vector<double> frequencies{10.0, 10.1, 10.2, 10.3, 10.4, 10.5, 10.6, 10.7, 10.8,
                                        10.9, 11.5, 12.0, 12.5, 13.0, 13.5, 14.0, 14.5, 15.0,
                                        15.5, 16.0, 16.5, 17.0, 17.5, 18.0, 18.5, 19.0, 19.5};
        const auto& ladder = PeqPostList::eq_freq_list();
        frequencies.insert(frequencies.end(), ladder.begin(), ladder.end());
        frequencies.insert(frequencies.end(), {21000.0, 22000.0, 22500.0, 23000.0, 23500.0, 24000.0});
        return ResponseGrid(std::move(frequencies));
    }();
    return grid;
}

}  // namespace EqCurveUtil

}  // namespace dsp_panel
