/*
 * Parses and names the kinds of smoothing and applies them to a response. smooth converts the
 * levels to power, asks smoothingWidthOctaves for the window at each frequency, and averages the
 * power inside it through running sums, so the cost of a point does not grow with the width of its
 * window.
 */
#include "measure/Smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace z83::measure {

namespace {

constexpr std::array kFractions{1, 2, 3, 6, 12, 24, 48};

// A width that goes from `low` at `lowHz` and below to `high` at `highHz` and above, log w linear in log f.
double geometric(double frequency, double lowHz, double low, double highHz, double high) {
    // The clamp holds the width constant outside the two frequencies. For the variable kind at
    // 1000 Hz t is 0.5, and the width is 1/48 · 16^0.5 = 1/12 octave.
    const double t = std::clamp(std::log(frequency / lowHz) / std::log(highHz / lowHz), 0.0, 1.0);
    return low * std::pow(high / low, t);
}

}  // namespace

std::optional<Smoothing> parseSmoothing(std::string_view text) {
    if (text == "none")
        return Smoothing{};
    if (text == "variable")
        return Smoothing{Smoothing::Kind::Variable, 0};
    if (text == "psychoacoustic")
        return Smoothing{Smoothing::Kind::Psychoacoustic, 0};
    // The whole text must match, so "1/5" gives nothing, and neither does "1/6 octave", the form
    // that smoothingName writes.
    for (int n : kFractions)
        if (text == "1/" + std::to_string(n))
            return Smoothing{Smoothing::Kind::FractionalOctave, n};
    return std::nullopt;
}

std::string smoothingName(const Smoothing& smoothing) {
    switch (smoothing.kind) {
    case Smoothing::Kind::None:
        return "none";
    case Smoothing::Kind::FractionalOctave:
        return "1/" + std::to_string(smoothing.fraction) + " octave";
    case Smoothing::Kind::Variable:
        return "variable";
    case Smoothing::Kind::Psychoacoustic:
        return "psychoacoustic";
    }
    return "none";
}

double smoothingWidthOctaves(const Smoothing& smoothing, double frequency) {
    switch (smoothing.kind) {
    case Smoothing::Kind::None:
        return 0;
    case Smoothing::Kind::FractionalOctave:
        // `fraction` must not be 0, its default; parseSmoothing sets it from the list for this
        // kind.
        return 1.0 / smoothing.fraction;
    case Smoothing::Kind::Variable:
        return geometric(frequency, 100, 1.0 / 48, 10000, 1.0 / 3);
    case Smoothing::Kind::Psychoacoustic:
        return geometric(frequency, 100, 1.0 / 3, 1000, 1.0 / 6);
    }
    return 0;
}

Curve smooth(const Curve& curve, const Smoothing& smoothing) {
    if (smoothing.kind == Smoothing::Kind::None)
        return curve;
    const auto& f = curve.frequencies;
    // Sized by the frequencies but filled from the levels, so the curve must hold one level for
    // each frequency.
    std::vector<double> power(f.size());
    std::transform(curve.db.begin(), curve.db.end(), power.begin(), [](double db) { return std::pow(10.0, db / 10); });
    // Running sums make each point's window mean two lookups.
    std::vector<double> sums(f.size() + 1, 0.0);
    // sums[i] is the power of the first i points, so the points from `from` up to but not
    // including `to` add up to sums[to] - sums[from].
    for (std::size_t i = 0; i < f.size(); ++i)
        sums[i + 1] = sums[i] + power[i];
    Curve smoothed = curve;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Half the window as a frequency factor: one octave gives 2^0.5 = 1.414, so at 1000 Hz the
        // window runs from 707 to 1414 Hz.
        const double half = std::exp2(smoothingWidthOctaves(smoothing, f[i]) / 2);
        // A hair of tolerance so that a point exactly on the window's edge, as the grid puts them, is in.
        const auto from = std::lower_bound(f.begin(), f.end(), f[i] / half * (1 - 1e-12)) - f.begin();
        const auto to = std::upper_bound(f.begin(), f.end(), f[i] * half * (1 + 1e-12)) - f.begin();
        // The window holds at least the point f[i] itself, so the divisor is not 0.
        const double mean = (sums[static_cast<std::size_t>(to)] - sums[static_cast<std::size_t>(from)]) /
                            static_cast<double>(to - from);
        // The floor keeps the logarithm finite when the mean is zero or the subtraction of sums
        // rounds to nothing; the level then ends at -300 dB.
        smoothed.db[i] = 10 * std::log10(std::max(mean, 1e-30));
    }
    return smoothed;
}

}  // namespace z83::measure
