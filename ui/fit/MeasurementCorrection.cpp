/*
 * Tells a measurement from a target curve and turns it into the curve the bands are fitted to.
 * Both paths first resample the table onto the fit's grid, and everything after that works index
 * by index on that grid. Detection takes the level there and also looks at the column name. The
 * correction subtracts that same level from the measurement, does likewise for the target, and
 * weights and caps the difference point by point. Nothing is kept between calls.
 */
#include "ui/fit/MeasurementCorrection.h"

#include "ui/fit/TargetFit.h"
#include "ui/model/BiquadDesign.h"
#include "ui/util/EqCurveUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace dsp_panel::target_fit {

namespace {

// Half the grid's 1/48 octave step, so the averaging cells of neighbouring points meet without a
// gap.
constexpr double kHalfCellOctaves = 1.0 / 96;

bool coversMidband(const target_curve::TargetCurve& curve) {
    return !curve.frequencies.empty() && curve.frequencies.front() <= kLevelFromHz &&
           curve.frequencies.back() >= kLevelToHz;
}

// The level of values on the fit's grid, for a table spanning `curve`'s frequencies.
Level levelOnGrid(const std::vector<double>& values, const target_curve::TargetCurve& curve) {
    const auto& grid = fitGrid();
    if (coversMidband(curve)) {
        double total = 0;
        int count = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] >= kLevelFromHz && grid[i] <= kLevelToHz) {
                total += values[i];
                ++count;
            }
        }
        return {total / count, true};
    }
    // Between the grid points around 1 kHz, linear in log frequency as the grid is read everywhere.
    const auto above = static_cast<std::size_t>(std::upper_bound(grid.begin(), grid.end(), kLevelAtHz) - grid.begin());
    const double share = std::log(kLevelAtHz / grid[above - 1]) / std::log(grid[above] / grid[above - 1]);
    return {values[above - 1] + share * (values[above] - values[above - 1]), false};
}

bool saysSpl(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters: tolower is undefined for the negative values that non-ASCII
    // bytes can have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("spl") != std::string::npos;
}

}  // namespace

Level levelOf(const target_curve::TargetCurve& curve) {
    return levelOnGrid(measurementOnGrid(curve), curve);
}

bool Detection::measurement() const {
    // The distance counts both ways, so a table around -35 dB is a measurement too; exactly 20 dB
    // is not.
    return namedSpl || std::abs(level.db) > kMeasurementLevelDb;
}

Detection detect(const target_curve::TargetCurve& curve, std::string_view columnName) {
    return {levelOf(curve), saysSpl(columnName)};
}

double CorrectionOptions::boostLimitDb() const {
    // A negative maximum counts as 0, so the limit never forces a cut.
    return cutOnly ? 0 : std::max(0.0, maxBoostDb);
}

std::vector<double> measurementOnGrid(const target_curve::TargetCurve& measurement) {
    const auto& grid = fitGrid();
    if (measurement.frequencies.size() < 2 || measurement.gains.size() != measurement.frequencies.size())
        return std::vector<double>(grid.size(), 0.0);
    std::vector<double> values = targetOnGrid(measurement);
    const auto& fs = measurement.frequencies;
    const double below = std::exp2(-kHalfCellOctaves), above = std::exp2(kHalfCellOctaves);
    std::size_t first = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // `first` never moves back, which relies on the table's frequencies increasing.
        while (first < fs.size() && fs[first] < grid[i] * below)
            ++first;
        double total = 0;
        std::size_t count = 0;
        for (std::size_t k = first; k < fs.size() && fs[k] < grid[i] * above; ++k, ++count)
            total += measurement.gains[k];
        // A lone point may sit off the grid frequency, so the interpolated value stays. With
        // points every 1 Hz, the cell at 20 Hz holds one, the cell at 987 Hz fifteen (980 to 994).
        if (count > 1)
            values[i] = total / static_cast<double>(count);
    }
    return values;
}

Correction correctionFor(const target_curve::TargetCurve& measurement, const CorrectionOptions& options) {
    const auto& grid = fitGrid();
    const auto measured = measurementOnGrid(measurement);
    const double measuredLevel = levelOnGrid(measured, measurement).db;
    std::vector<double> wanted(grid.size(), 0.0);
    if (options.target.frequencies.size() >= 2) {
        wanted = targetOnGrid(options.target);
        const double targetLevel = levelOnGrid(wanted, options.target).db;
        for (double& value : wanted)
            value -= targetLevel;
    }
    const auto bass = EqCurveUtil::getMultiFreq(
        {BiquadDesign::getSectionsMatrix(options.bassDb, kBassShelfHz, kBassShelfQ, 1)}, grid);
    Correction correction;
    correction.limitDb = options.boostLimitDb();
    correction.neededBoostDb = -HUGE_VAL;
    correction.curve.frequencies = grid;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double weight = options.range ? correctionWeight(*options.range, grid[i]) : 1.0;
        // With a flat target, full weight and a level of 75 dB, a point measured at 67 dB gives
        // +8; a limit of 6 stores 6, while neededBoostDb keeps 8.
        const double value = weight * (wanted[i] + bass[i] + options.tiltDbPerOctave * std::log2(grid[i] / kLevelAtHz) -
                                       (measured[i] - measuredLevel));
        // Points of zero weight would bring in a 0 and hide that a correction only cuts.
        if (weight > 0)
            correction.neededBoostDb = std::max(correction.neededBoostDb, value);
        correction.curve.gains.push_back(std::min(value, correction.limitDb));
    }
    // No grid point had any weight, as with a range that is empty or falls between grid points.
    if (correction.neededBoostDb == -HUGE_VAL)
        correction.neededBoostDb = 0;
    return correction;
}

double correctionWeight(const CorrectionRange& range, double freq) {
    // Negated so that a NaN frequency also gets 0.
    if (!(freq >= range.lowHz && freq <= range.highHz))
        return 0;
    // Half a cosine over the fade, on a logarithmic frequency axis; a range narrower than two fades
    // peaks below 1 in its middle.
    const double fromEdge = std::min(std::log2(freq / range.lowHz), std::log2(range.highHz / freq));
    if (fromEdge >= kRangeFadeOctaves)
        return 1;
    // Rises from 0 at the edge through 0.5 at 1/12 octave to 1 at 1/6, without a corner at either
    // end.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / kRangeFadeOctaves);
}

}  // namespace dsp_panel::target_fit
