#include "measure/Biquad.h"

#include <cmath>
#include <numbers>

namespace z83::measure {

namespace {

struct Prewarped {
    double cosW, alpha, a;
};

Prewarped prewarp(double sampleRate, double frequency, double gainDb, double q) {
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    return {std::cos(w), std::sin(w) / (2 * q), std::pow(10.0, gainDb / 40)};
}

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

Biquad Biquad::peaking(double sampleRate, double frequency, double gainDb, double q) {
    const auto [c, alpha, a] = prewarp(sampleRate, frequency, gainDb, q);
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

Biquad Biquad::lowShelf(double sampleRate, double frequency, double gainDb, double q) {
    const auto [c, alpha, a] = prewarp(sampleRate, frequency, gainDb, q);
    const double root = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) - (a - 1) * c + root), 2 * a * ((a - 1) - (a + 1) * c),
                      a * ((a + 1) - (a - 1) * c - root), (a + 1) + (a - 1) * c + root, -2 * ((a - 1) + (a + 1) * c),
                      (a + 1) + (a - 1) * c - root);
}

Biquad Biquad::highShelf(double sampleRate, double frequency, double gainDb, double q) {
    const auto [c, alpha, a] = prewarp(sampleRate, frequency, gainDb, q);
    const double root = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - root), (a + 1) - (a - 1) * c + root, 2 * ((a - 1) - (a + 1) * c),
                      (a + 1) - (a - 1) * c - root);
}

Biquad Biquad::highPass(double sampleRate, double frequency, double q) {
    const auto [c, alpha, a] = prewarp(sampleRate, frequency, 0, q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

std::complex<double> Biquad::response(double sampleRate, double frequency) const {
    const auto z1 = std::polar(1.0, -2 * std::numbers::pi * frequency / sampleRate);
    const auto z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

void filterInPlace(const std::vector<Biquad>& sections, std::vector<float>& samples) {
    for (const auto& s : sections) {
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
