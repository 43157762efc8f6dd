#pragma once

#include "ui/eqtext/TargetCurveReader.h"

#include <optional>
#include <string_view>
#include <vector>

// A table at absolute level (a room or headphone measurement in dB SPL) is not a curve for the bands
// to follow: followed as it is it would ask for every band at the top of its range. Such a table is
// told apart from a target by its level, and the bands are fitted to its correction toward a target.
namespace dsp_panel::target_fit {

// A table whose level is further than this from 0 dB is a measurement.
inline constexpr double kMeasurementLevelDb = 20;
// The level is the mean over this band (on the fit's grid, so every octave weighs the same), or the
// value at kLevelAtHz for a table that does not reach from one end to the other.
inline constexpr double kLevelFromHz = 200;
inline constexpr double kLevelToHz = 2000;
inline constexpr double kLevelAtHz = 1000;
// The bass control is the device's own low shelf at this corner, so a band can follow it exactly.
inline constexpr double kBassShelfHz = 105;
inline constexpr double kBassShelfQ = 0.71;
inline constexpr double kDefaultMaxBoostDb = 6;

struct Level {
    double db = 0;
    bool overMidband = true;  // false: the value at kLevelAtHz
};

// The level of `curve` as a measurement program would normalise it.
Level levelOf(const target_curve::TargetCurve& curve);

struct Detection {
    Level level;
    bool namedSpl = false;  // the column's header name says SPL

    bool measurement() const;
};

// Whether `curve` (the gain column named `columnName`, empty when unnamed) is a measurement.
Detection detect(const target_curve::TargetCurve& curve, std::string_view columnName);

// The frequencies a correction may change. Outside them the target is the measurement itself, so the
// fit leaves the sound alone there; inside, the correction fades in over kRangeFadeOctaves from each end
// so the bands need not chase a step.
struct CorrectionRange {
    double lowHz = 20;
    double highHz = 20000;

    friend bool operator==(const CorrectionRange&, const CorrectionRange&) = default;
};
inline constexpr double kRangeFadeOctaves = 1.0 / 6;

// How much of the correction a frequency gets: 0 outside `range`, 1 inside it past the fades.
double correctionWeight(const CorrectionRange& range, double freq);

struct CorrectionOptions {
    target_curve::TargetCurve target;      // empty: flat
    std::optional<CorrectionRange> range;  // none: every frequency of the grid
    double bassDb = 0;                     // the low shelf's gain, added to the target
    double tiltDbPerOctave = 0;            // added to the target, 0 dB at 1 kHz
    double maxBoostDb = kDefaultMaxBoostDb;
    bool cutOnly = false;  // the largest boost is 0 dB

    double boostLimitDb() const;
};

struct Correction {
    // On the fit's grid: the target (with bass and tilt) less the measurement, both at 0 dB level,
    // cut off at the boost limit. What the bands follow.
    target_curve::TargetCurve curve;
    double neededBoostDb = 0;  // the correction's largest value before the cut, within the range
    double limitDb = 0;        // the boost limit it was cut at

    bool limited() const { return neededBoostDb > limitDb; }
};

// The measurement on the fit's grid: where the table is denser than the grid, the mean of its points
// within 1/96 octave of the grid point (a full-resolution measurement is ragged between them); else
// the table read between its points as the fit reads a target.
std::vector<double> measurementOnGrid(const target_curve::TargetCurve& measurement);

// The correction of `measurement` toward `options`' target.
Correction correctionFor(const target_curve::TargetCurve& measurement, const CorrectionOptions& options);

}  // namespace dsp_panel::target_fit
