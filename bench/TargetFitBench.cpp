// Fitting the bands to target curves: for a fixed set of generated targets (smooth curves of the kind
// headphone corrections have, and sums of 5 to 15 random peaks and shelves with values off the ladders),
// the RMS and largest error (dB, 20 Hz to 20 kHz) of fitting continuous values and rounding each to its
// ladder afterwards, beside the fit that searches the ladders themselves; and the time of each fit.
// Then measurements at 75-82 dB SPL (smooth rooms, some at full resolution with a ragged point-to-point
// ripple) corrected toward a flat target: the RMS error of the device curve against the correction
// worked out from the room's own shape, the time per fit beside the targets' time, and the device
// curve's largest boost beside its limit. Each goal is printed under its figure.
#include "bench/BenchOutput.h"
#include "ui/fit/MeasurementCorrection.h"
#include "ui/fit/TargetFit.h"
#include "ui/model/BiquadDesign.h"
#include "ui/util/EqCurveUtil.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace dsp_panel;
namespace fit = dsp_panel::target_fit;
using target_curve::TargetCurve;

namespace {

constexpr int kSmoothTargets = 8;
constexpr int kBandTargets = 8;
constexpr int kMeasurements = 8;
constexpr double kMaxBoostDb = 6;

// Uniform in [low, high), from the engine's raw output so the set is the same with every library.
class Draw {
public:
    double operator()(double low, double high) { return low + (high - low) * (engine_() / 4294967296.0); }
    double logUniform(double low, double high) { return std::exp2((*this)(std::log2(low), std::log2(high))); }

private:
    std::mt19937 engine_{20261215};
};

std::vector<double> exportFrequencies() {
    std::vector<double> frequencies;
    for (double f = 10; f < 24000; f *= std::exp2(1.0 / 24))
        frequencies.push_back(f);
    return frequencies;
}

// A bass shelf, a few broad bumps and dips in the midrange and treble, and a slow tilt, each smooth in
// log frequency.
TargetCurve smoothTarget(Draw& draw) {
    TargetCurve target{exportFrequencies(), {}};
    const double bass = draw(2, 8), bassCorner = draw(80, 200), bassWidth = draw(0.4, 1.0);
    const double tilt = draw(-1.5, 1.0);
    struct Bump {
        double centre, gain, width;
    };
    std::vector<Bump> bumps;
    const int count = static_cast<int>(draw(3, 7));
    for (int i = 0; i < count; ++i)
        bumps.push_back({std::log2(draw.logUniform(300, 14000)), draw(-7, 6), draw(0.25, 1.2)});
    for (double f : target.frequencies) {
        const double octave = std::log2(f);
        double gain = bass * 0.5 * (1 - std::tanh((octave - std::log2(bassCorner)) / bassWidth));
        gain += tilt * (octave - std::log2(1000.0)) / 5;
        for (const auto& bump : bumps)
            gain += bump.gain * std::exp(-0.5 * std::pow((octave - bump.centre) / bump.width, 2));
        target.gains.push_back(gain);
    }
    return target;
}

// 5 to 15 peaks and shelves with values between the ladder entries.
TargetCurve bandTarget(Draw& draw) {
    std::vector<Coeff> sections;
    const int count = static_cast<int>(draw(5, 16));
    for (int i = 0; i < count; ++i) {
        const double kind = draw(0, 1);
        if (kind < 0.15)
            sections.push_back(
                BiquadDesign::getSectionsMatrix(draw(-8, 8), draw.logUniform(40, 300), draw(0.5, 1.0), 1));
        else if (kind < 0.3)
            sections.push_back(
                BiquadDesign::getSectionsMatrix(draw(-8, 8), draw.logUniform(2000, 12000), draw(0.5, 1.0), 2));
        else
            sections.push_back(
                BiquadDesign::getSectionsMatrix(draw(-10, 8), draw.logUniform(25, 16000), draw.logUniform(0.5, 6), 0));
    }
    TargetCurve target{exportFrequencies(), {}};
    target.gains = EqCurveUtil::getMultiFreq(sections, target.frequencies);
    return target;
}

struct Outcome {
    fit::FitErrors errors;
    fit::FitErrors toTenKilohertz;
    double seconds = 0;
};

Outcome runFit(const TargetCurve& target, bool refine) {
    fit::FitOptions options;
    options.refineOnLadders = refine;
    const auto start = std::chrono::steady_clock::now();
    const auto result = fit::fitTarget(target, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.bands.size() != static_cast<std::size_t>(fit::kMaxBands))
        z83::bench::fail("a fit gave no bands");
    return {result.errors, fit::errorsOf(target, result.bands, 10000), seconds};
}

// A room's deviation from flat: a bass hump or dip, a few broad bumps and dips, a treble roll-off.
struct Room {
    double bass, bassCentre, rollOff;
    std::vector<std::array<double, 3>> bumps;  // centre (octaves), gain, width

    double operator()(double f) const {
        const double octave = std::log2(f);
        double gain = bass * std::exp(-std::pow(octave - bassCentre, 2)) - rollOff * std::max(0.0, octave - 13);
        for (const auto& [centre, height, width] : bumps)
            gain += height * std::exp(-0.5 * std::pow((octave - centre) / width, 2));
        return gain;
    }
};

Room room(Draw& draw) {
    Room r{draw(-6, 8), std::log2(draw.logUniform(40, 120)), draw(0, 3), {}};
    const int count = static_cast<int>(draw(2, 6));
    for (int i = 0; i < count; ++i)
        r.bumps.push_back({std::log2(draw.logUniform(150, 12000)), draw(-9, 5), draw(0.15, 0.8)});
    return r;
}

struct MeasurementOutcome {
    double rmsDb = 0;    // device curve against the analytic correction, 20 Hz to 20 kHz
    double boostDb = 0;  // the device curve's largest value
    double seconds = 0;
};

MeasurementOutcome correctMeasurement(const Room& shape, double level, bool fullResolution) {
    TargetCurve measurement;
    if (fullResolution) {
        int k = 0;
        for (double f = 2; f < 24000; f += 0.366, ++k) {
            measurement.frequencies.push_back(f);
            measurement.gains.push_back(level + shape(f) + (k % 2 ? 1.5 : -1.5));
        }
    } else {
        measurement.frequencies = exportFrequencies();
        for (double f : measurement.frequencies)
            measurement.gains.push_back(level + shape(f));
    }
    const auto start = std::chrono::steady_clock::now();
    const auto correction = fit::correctionFor(measurement, {});
    fit::FitOptions options;
    options.maxBoostDb = correction.limitDb;
    const auto result = fit::fitTarget(correction.curve, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.bands.size() != static_cast<std::size_t>(fit::kMaxBands))
        z83::bench::fail("a correction's fit gave no bands");

    // The correction from the room's own shape: its level is its mean on the grid from 200 Hz to 2 kHz.
    const auto& grid = fit::fitGrid();
    double shapeLevel = 0;
    int count = 0;
    for (double f : grid) {
        if (f >= fit::kLevelFromHz && f <= fit::kLevelToHz) {
            shapeLevel += shape(f);
            ++count;
        }
    }
    shapeLevel /= count;
    const auto device = EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(result.bands), grid);
    double squares = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double analytic = std::min(kMaxBoostDb, shapeLevel - shape(grid[i]));
        squares += std::pow(device[i] - analytic, 2);
    }
    return {std::sqrt(squares / static_cast<double>(grid.size())), fit::largestBoost(result.bands), seconds};
}

void goal(const char* text, bool met) {
    std::printf("  goal: %s (%s)\n", text, met ? "met" : "NOT met");
}

}  // namespace

int main() {
    Draw draw;
    struct Target {
        std::string name;
        TargetCurve curve;
        bool smooth;
    };
    std::vector<Target> targets;
    for (int i = 0; i < kSmoothTargets; ++i)
        targets.push_back({"smooth " + std::to_string(i + 1), smoothTarget(draw), true});
    for (int i = 0; i < kBandTargets; ++i)
        targets.push_back({"bands " + std::to_string(i + 1), bandTarget(draw), false});

    double roundedRms = 0, refinedRms = 0, roundedMax = 0, refinedMax = 0;
    double worstSmoothRmsTo10k = 0, slowest = 0, totalSeconds = 0, roundedSeconds = 0;
    double reductionSum = 0;
    for (const auto& target : targets) {
        const Outcome rounded = runFit(target.curve, false);
        const Outcome refined = runFit(target.curve, true);
        std::printf("%-10s round-after RMS %.3f max %.3f dB | ladder fit RMS %.3f max %.3f dB, to 10 kHz RMS %.3f | "
                    "%.2f s\n",
                    target.name.c_str(), rounded.errors.rmsDb, rounded.errors.maxDb, refined.errors.rmsDb,
                    refined.errors.maxDb, refined.toTenKilohertz.rmsDb, refined.seconds);
        roundedRms += rounded.errors.rmsDb;
        refinedRms += refined.errors.rmsDb;
        roundedMax += rounded.errors.maxDb;
        refinedMax += refined.errors.maxDb;
        reductionSum += rounded.errors.rmsDb > 0 ? 1 - refined.errors.rmsDb / rounded.errors.rmsDb : 0;
        if (target.smooth)
            worstSmoothRmsTo10k = std::max(worstSmoothRmsTo10k, refined.toTenKilohertz.rmsDb);
        slowest = std::max(slowest, refined.seconds);
        totalSeconds += refined.seconds;
        roundedSeconds += rounded.seconds;
    }
    const double count = static_cast<double>(targets.size());
    z83::bench::printFigure("target_fit_round_after_mean_rms_db", roundedRms / count);
    z83::bench::printFigure("target_fit_ladder_mean_rms_db", refinedRms / count);
    z83::bench::printFigure("target_fit_round_after_mean_max_db", roundedMax / count);
    z83::bench::printFigure("target_fit_ladder_mean_max_db", refinedMax / count);
    const double reduction = 100 * reductionSum / count;
    z83::bench::printFigure("target_fit_ladder_rms_reduction_pct", reduction);
    goal("ladder fit's RMS at least 30% below round-after's, on average over the targets", reduction >= 30);
    z83::bench::printFigure("target_fit_smooth_worst_rms_to_10k_db", worstSmoothRmsTo10k);
    goal("RMS at most 0.5 dB on every smooth target between 20 Hz and 10 kHz", worstSmoothRmsTo10k <= 0.5);
    z83::bench::printFigure("target_fit_round_after_mean_seconds", roundedSeconds / count);
    z83::bench::printFigure("target_fit_ladder_mean_seconds", totalSeconds / count);
    z83::bench::printFigure("target_fit_ladder_slowest_seconds", slowest);
    goal("under 2 s per fit", slowest < 2);

    double measurementRms = 0, worstMeasurementRms = 0, measurementSeconds = 0, slowestMeasurement = 0;
    double largestBoost = -HUGE_VAL;
    for (int i = 0; i < kMeasurements; ++i) {
        const Room shape = room(draw);
        const double level = draw(75, 82);
        const bool fullResolution = i % 2 == 1;
        const auto outcome = correctMeasurement(shape, level, fullResolution);
        std::printf("room %d at %.1f dB%s: RMS %.3f dB against the analytic correction, largest boost %.2f dB | "
                    "%.2f s\n",
                    i + 1, level, fullResolution ? " (full resolution, ragged)" : "", outcome.rmsDb, outcome.boostDb,
                    outcome.seconds);
        measurementRms += outcome.rmsDb;
        worstMeasurementRms = std::max(worstMeasurementRms, outcome.rmsDb);
        measurementSeconds += outcome.seconds;
        slowestMeasurement = std::max(slowestMeasurement, outcome.seconds);
        largestBoost = std::max(largestBoost, outcome.boostDb);
    }
    z83::bench::printFigure("measurement_correction_mean_rms_db", measurementRms / kMeasurements);
    z83::bench::printFigure("measurement_correction_worst_rms_db", worstMeasurementRms);
    z83::bench::printFigure("measurement_correction_mean_seconds", measurementSeconds / kMeasurements);
    z83::bench::printFigure("measurement_correction_vs_target_fit_time_ratio",
                            (measurementSeconds / kMeasurements) / (totalSeconds / count));
    z83::bench::printFigure("measurement_correction_slowest_seconds", slowestMeasurement);
    goal("under 2 s per correction's fit", slowestMeasurement < 2);
    z83::bench::printFigure("measurement_correction_largest_boost_db", largestBoost);
    z83::bench::printFigure("measurement_correction_boost_limit_db", kMaxBoostDb);
    goal("the device curve's largest boost never above the limit", largestBoost <= kMaxBoostDb + 1e-9);
    return 0;
}
