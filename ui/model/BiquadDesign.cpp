#include "ui/model/BiquadDesign.h"

#include <cmath>
#include <numbers>

namespace dsp_panel::BiquadDesign {

Coeff getSectionsMatrix(double gain, double freq, double q, std::int64_t type) {
    const double A = std::pow(10.0, gain / 40.0);
    const double w0 = 2.0 * freq / kSampleRate * std::numbers::pi;
    const double sn = std::sin(w0);
    const double cs = std::cos(w0);
    const double alpha = sn / (2.0 * q);
    const double shelf = 2.0 * std::sqrt(A) * alpha;

    Coeff raw;
    switch (type) {
    case 0:
        raw = {1 + alpha * A, -2 * cs, 1 - alpha * A, 1 + alpha / A, -2 * cs, 1 - alpha / A};
        break;
    case 1:
        raw = {A * ((A + 1) - (A - 1) * cs + shelf), 2 * A * ((A - 1) - (A + 1) * cs),
               A * ((A + 1) - (A - 1) * cs - shelf), (A + 1) + (A - 1) * cs + shelf,
               -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - shelf};
        break;
    case 2:
        raw = {A * ((A + 1) + (A - 1) * cs + shelf), -2 * A * ((A - 1) + (A + 1) * cs),
               A * ((A + 1) + (A - 1) * cs - shelf), (A + 1) - (A - 1) * cs + shelf,
               2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - shelf};
        break;
    case 3:
        raw = {(1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case 4:
        raw = {(1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case 5:
        raw = {alpha, 0, -alpha, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case 6:
        raw = {1, -2 * cs, 1, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    case 7:
        raw = {1 - alpha, -2 * cs, 1 + alpha, 1 + alpha, -2 * cs, 1 - alpha};
        break;
    default:
        return Coeff{};
    }
    const double a0 = raw.a0;
    return {raw.b0 / a0, raw.b1 / a0, raw.b2 / a0, raw.a0 / a0, raw.a1 / a0, raw.a2 / a0};
}

}  // namespace dsp_panel::BiquadDesign
