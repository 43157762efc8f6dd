/*
 * Lays out logarithmic frequency grids and averages several responses onto one. averageOnOneGrid
 * first narrows the range to what the curves share, gets its points from logGrid, and then reads
 * each curve at each point through interpolate. That order matters, because interpolate does not
 * extrapolate: it expects a frequency inside the curve.
 */
#include "measure/Response.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace z83::measure {

namespace {

struct CurvePoint {
    double db = 0;
    double phaseDegrees = 0;
};

// `curve` at `hz`, which lies within its frequencies.
CurvePoint interpolate(const Curve& curve, double hz) {
    const auto& f = curve.frequencies;
    const auto phaseAt = [&](std::size_t i) { return i < curve.phaseDegrees.size() ? curve.phaseDegrees[i] : 0.0; };
    const auto above = static_cast<std::size_t>(std::lower_bound(f.begin(), f.end(), hz) - f.begin());
    // Takes an end point as it is when there is no neighbour on one side: `hz` equals the first
    // frequency, or rounding in logGrid put it a hair above the last.
    if (above == 0 || above >= f.size()) {
        const std::size_t i = std::min(above, f.size() - 1);
        return {curve.db[i], phaseAt(i)};
    }
    const std::size_t below = above - 1;
    // The position between the neighbours on a log axis, from 0 to 1: 200 Hz between 100 and 400
    // Hz gives log 2 / log 4 = 0.5.
    const double share = std::log(hz / f[below]) / std::log(f[above] / f[below]);
    double turn = phaseAt(above) - phaseAt(below);
    // Brings the difference within half a turn. From 170 to -170 degrees it is -340, which becomes
    // 20, so the midpoint is 180 and not 0.
    turn -= 360 * std::round(turn / 360);
    double phase = phaseAt(below) + share * turn;
    if (phase <= -180)
        phase += 360;
    else if (phase > 180)
        phase -= 360;
    return {curve.db[below] + share * (curve.db[above] - curve.db[below]), phase};
}

}  // namespace

std::vector<double> logGrid(double lowest, double highest) {
    std::vector<double> grid;
    if (!(lowest > 0) || !(highest >= lowest))
        return grid;
    const double octaves = std::log2(highest / lowest);
    // The 1e-9 saves the last point when rounding leaves a whole number of steps slightly short.
    // 10 to 20 Hz is 96 steps, hence 97 points.
    const auto points = static_cast<int>(std::floor(octaves * kGridPointsPerOctave + 1e-9));
    grid.reserve(static_cast<std::size_t>(points) + 1);
    for (int i = 0; i <= points; ++i)
        grid.push_back(lowest * std::exp2(static_cast<double>(i) / kGridPointsPerOctave));
    return grid;
}

std::optional<Curve> averageOnOneGrid(const std::vector<Curve>& curves) {
    if (curves.empty())
        return std::nullopt;
    double lowest = 0;
    double highest = std::numeric_limits<double>::infinity();
    for (const auto& curve : curves) {
        if (curve.frequencies.empty() || curve.db.size() != curve.frequencies.size())
            return std::nullopt;
        // front() and back() serve as minimum and maximum, so the frequencies must be increasing.
        lowest = std::max(lowest, curve.frequencies.front());
        highest = std::min(highest, curve.frequencies.back());
    }
    if (!(lowest > 0) || !(highest > lowest))
        return std::nullopt;
    Curve average;
    average.frequencies = logGrid(lowest, highest);
    const auto count = static_cast<double>(curves.size());
    for (const double hz : average.frequencies) {
        double power = 0;
        // Averages power, not dB: 0 and 10 dB are powers 1 and 10, whose mean 5.5 is about 7.4 dB.
        for (const auto& curve : curves)
            power += std::pow(10.0, interpolate(curve, hz).db / 10);
        average.db.push_back(10 * std::log10(power / count));
        average.phaseDegrees.push_back(interpolate(curves.front(), hz).phaseDegrees);
    }
    return average;
}

}  // namespace z83::measure
