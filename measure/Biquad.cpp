/*
 * Takes a section's coefficients from the panel's designer, works out its complex gain at one
 * frequency, and runs float samples through a chain of sections. The named designs all go through
 * band with their own filter type, so a change in the designer reaches each of them.
 */
#include "measure/Biquad.h"

#include <numbers>

#include "ui/model/BiquadDesign.h"
#include "ui/model/FilterType.h"

namespace z83::measure {

using dsp_panel::FilterType;

Biquad Biquad::band(double sampleRate, std::int64_t type, double frequency, double gainDb, double q) {
    // The designer takes the gain first and the sample rate last; with so many doubles, a swapped
    // pair would still compile.
    const dsp_panel::Coeff c = dsp_panel::BiquadDesign::getSectionsMatrix(gainDb, frequency, q, type, sampleRate);
    return {c.b0, c.b1, c.b2, c.a1, c.a2};
}

Biquad Biquad::peaking(double sampleRate, double frequency, double gainDb, double q) {
    return band(sampleRate, static_cast<std::int64_t>(FilterType::Peaking), frequency, gainDb, q);
}

Biquad Biquad::lowShelf(double sampleRate, double frequency, double gainDb, double q) {
    return band(sampleRate, static_cast<std::int64_t>(FilterType::LowShelf), frequency, gainDb, q);
}

Biquad Biquad::highShelf(double sampleRate, double frequency, double gainDb, double q) {
    return band(sampleRate, static_cast<std::int64_t>(FilterType::HighShelf), frequency, gainDb, q);
}

Biquad Biquad::highPass(double sampleRate, double frequency, double q) {
    return band(sampleRate, static_cast<std::int64_t>(FilterType::HighPass), frequency, 0, q);
}

std::complex<double> Biquad::response(double sampleRate, double frequency) const {
    // One sample's delay at this frequency. At 0 Hz it is 1, and the response is (b0 + b1 + b2) /
    // (1 + a1 + a2).
    const auto z1 = std::polar(1.0, -2 * std::numbers::pi * frequency / sampleRate);
    const auto z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

void filterInPlace(const std::vector<Biquad>& sections, std::vector<float>& samples) {
    for (const auto& s : sections) {
        // The history starts at silence for each section and each call, so a signal split over two
        // calls filters differently from the whole.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto& sample : samples) {
            const double x = sample;
            const double y = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            sample = static_cast<float>(y);
        }
    }
}

}  // namespace z83::measure
