/*
 * Computes the normalised coefficients of one second-order section from a band's gain, frequency,
 * q and type. The shorter overload forwards with the device's rate; the longer one derives a few
 * shared terms, picks the raw coefficients by type and divides them by a0. Nothing is kept between
 * calls.
 */
#include "ui/model/BiquadDesign.h"

#include <cmath>
#include <numbers>

#include "ui/model/FilterType.h"

namespace dsp_panel::BiquadDesign {

Coeff getSectionsMatrix(double gain, double freq, double q, std::int64_t type) {
    return getSectionsMatrix(gain, freq, q, type, kSampleRate);
}

Coeff getSectionsMatrix(double gain, double freq, double q, std::int64_t type, double sampleRate) {
    // Dividing by 40 gives the square root of the linear gain: 6 dB makes A about 1.41, and the
    // peaking filter reaches A * A, about 2, at its centre.
    const double A = std::pow(10.0, gain / 40.0);  // NOLINT(readability-identifier-naming): the cookbook's A
    const double w0 = 2.0 * freq / sampleRate * std::numbers::pi;
    const double sn = std::sin(w0);
    const double cs = std::cos(w0);
    // q is a divisor and must be above zero, or the coefficients are not finite.
    const double alpha = sn / (2.0 * q);
    const double shelf = 2.0 * std::sqrt(A) * alpha;

    Coeff raw;
    switch (static_cast<FilterType>(type)) {
    case FilterType::Peaking:
        raw = {1 + alpha * A, -2 * cs, 1 - alpha * A, 1 + alpha / A, -2 * cs, 1 - alpha / A};
        break;
    case FilterType::LowShelf:
        raw = {A * ((A + 1) - (A - 1) * cs + shelf), 2 * A * ((A - 1) - (A + 1) * cs),
               A * ((A + 1) - (A - 1) * cs - shelf), (A + 1) + (A - 1) * cs + shelf,
               -2 * ((A - 1) + (A + 1) * cs),        (A + 1) + (A - 1) * cs - shelf};
        break;
    case FilterType::HighShelf:
        raw = {A * ((A + 1) + (A - 1) * cs + shelf), -2 * A * ((A - 1) + (A + 1) * cs),
               A * ((A + 1) + (A - 1) * cs - shelf), (A + 1) - (A - 1) * cs + shelf,
               2 * ((A - 1) - (A + 1) * cs),         (A + 1) - (A - 1) * cs - shelf};
        break;
    // From here on the cases leave out A, so the gain has no effect.
    case FilterType::LowPass:
        raw = {(1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case FilterType::HighPass:
        raw = {(1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case FilterType::BandPass:
        raw = {alpha, 0, -alpha, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case FilterType::Notch:
        raw = {1, -2 * cs, 1, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case FilterType::AllPass:
        // The numerator is the denominator reversed, which keeps the magnitude at 1 and changes
        // only the phase.
        raw = {1 - alpha, -2 * cs, 1 + alpha, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    default:
        return Coeff{};
    }
    const double a0 = raw.a0;
    return {raw.b0 / a0, raw.b1 / a0, raw.b2 / a0, raw.a0 / a0, raw.a1 / a0, raw.a2 / a0};
}

}  // namespace dsp_panel::BiquadDesign
