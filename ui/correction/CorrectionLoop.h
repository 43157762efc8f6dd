#pragma once

#include "measure/Response.h"
#include "measure/Smoothing.h"
#include "ui/fit/MeasurementCorrection.h"
#include "ui/fit/TargetFit.h"
#include "ui/model/Peq.h"

#include <array>
#include <string_view>
#include <vector>

// The correction loop: a measurement corrected on the device's ladders, the correction checked by a
// second measurement, and refitted once from it. Each step is a plain function over the measurement
// core's responses; the Measure window and `z83ctl correct` play the sweeps and write the device.
//
// Every curve lies on the fit's grid (target_fit::fitGrid()) at the first measurement's level, so the
// window draws them on one axis: the target sits at the measured level (both at 0 dB over 200 Hz-2 kHz
// before the measured level is put back), and a later measurement has the volume's change taken out.
//
// A measurement is taken as heard, through the bands the device had while it played (`heardThrough`):
// the fit asks for those bands plus the correction of what was heard, so outside the range the sound
// stays as it was heard, and a refit from a verification corrects only what is left.
namespace dsp_panel::correction {

// The range presets, their names as the window and z83ctl show them.
inline constexpr target_fit::CorrectionRange kSpeakersInARoom{20, 500};
inline constexpr target_fit::CorrectionRange kHeadphonesNearField{20, 16000};
struct RangePreset {
    std::string_view name;
    std::string_view word;  // z83ctl's --range word
    target_fit::CorrectionRange range;
};
inline constexpr std::array<RangePreset, 2> kRangePresets{{
    {"Speakers in a room", "speakers", kSpeakersInARoom},
    {"Headphones / near field", "headphones", kHeadphonesNearField},
}};

// A verification lies within this of the predicted "After correction" when the prediction held.
inline constexpr double kPredictionToleranceDb = 0.5;

inline const z83::measure::Smoothing kDefaultSmoothing{z83::measure::Smoothing::Kind::Variable, 0};

// RMS and largest absolute error (dB) between a curve and the target the fit follows, over the grid
// points within the range.
struct RangeErrors {
    double rmsDb = 0;
    double maxDb = 0;
};

struct CorrectionRequest {
    z83::measure::Curve measured;  // the raw response as the analysis gives it (or positions averaged)
    z83::measure::Smoothing smoothing = kDefaultSmoothing;  // applied before anything else
    // Target (empty: flat), range (none: the whole grid), bass shelf, tilt, largest boost, cut only.
    target_fit::CorrectionOptions options;
    // The device's bands and volume now: the fitted bands take their place (each band keeps its slope),
    // and the volume is lowered for the new bands' headroom as an import lowers it, never raised above it.
    std::vector<Peq> currentBands;
    double volumeDb = 0;
    // The bands the measured sound passed through (the device's bands when it played through the device
    // with its EQ on); empty when it did not pass through them.
    std::vector<Peq> heardThrough;
};

struct CorrectionResult {
    // The device's bands after the correction, all of them, on the ladders, and its volume.
    std::vector<Peq> bands;
    double volumeDb = 0;
    double volumeChangeDb = 0;  // volumeDb less the (first) request's volume
    int usedBands = 0;

    // On the fit's grid, in dB:
    std::vector<double> measuredDb;  // "Measured": as heard, smoothed
    std::vector<double> targetDb;    // "Target": with bass and tilt, at the measured level
    std::vector<double> followedDb;  // the target the fit follows: the target faded into `measuredDb` at the
                                     // range's ends, `measuredDb` outside it
    std::vector<double> eqDb;        // the EQ's own curve (the new bands)
    std::vector<double> afterDb;     // "After correction": the raw measurement, less the bands heard through,
                                     // plus the new bands, smoothed as the measurement was

    target_fit::CorrectionRange range;  // the range errors are taken over (the whole grid when none was given)
    RangeErrors before;                 // measuredDb against followedDb
    RangeErrors after;                  // afterDb against followedDb
    double neededBoostDb = 0;           // the largest boost the bands need in the range (heard through included)
    double limitDb = 0;                 // the boost limit it was cut at
    bool limited() const { return neededBoostDb > limitDb; }
    // The fit brings the range closer to the target than it was: only then is the correction worth applying
    // (bands heard through that the boost limit cannot keep can leave it further away).
    bool improves() const { return after.rmsDb < before.rmsDb; }
    bool cancelled = false;  // the fit was stopped: no bands, volume, EQ or After correction
};

// `measured` (any increasing frequencies: the analysis's grid, or a table read from a file) smoothed and
// taken onto the fit's grid as the fit takes a measurement.
std::vector<double> smoothedOnGrid(const z83::measure::Curve& measured, const z83::measure::Smoothing& smoothing);

// The errors of `curveDb` against `followedDb` over the grid points within `range`.
RangeErrors errorsInRange(const std::vector<double>& curveDb, const std::vector<double>& followedDb,
                          const target_fit::CorrectionRange& range);

// Fits the correction of `request.measured`: the bands, the volume, the curves to draw and the errors
// in the range before and after. `progress` may stop the fit (the result is then `cancelled`).
CorrectionResult correct(const CorrectionRequest& request, const target_fit::Progress& progress = {});

struct Verification {
    std::vector<double> verifiedDb;  // the second measurement smoothed, the volume's change taken out
    RangeErrors residual;            // verifiedDb against the followed target
    double closerDb = 0;             // the RMS error before less the residual's RMS: how much closer it came
    RangeErrors fromPrediction;      // verifiedDb against the predicted "After correction"
    bool asPredicted() const { return fromPrediction.maxDb <= kPredictionToleranceDb; }
};

// Checks `applied` (the result whose bands and volume the device took) by a measurement made after they
// were applied, smoothed as `smoothing`.
Verification verify(const CorrectionResult& applied, const z83::measure::Curve& measured,
                    const z83::measure::Smoothing& smoothing = kDefaultSmoothing);

struct Improvement {
    CorrectionResult result;  // what to apply; `applied` itself when the refit did not do better
    bool refitted = false;    // false: the refit predicted no smaller error than the verification found
};

// Refits once from a verification: `verified` (the measurement `verify` was given) is heard through
// `applied`'s bands at its volume, and the refit corrects what is left of the error toward `applied`'s
// followed target, with the request's smoothing and limits. Its curves stay at the first measurement's
// level and its volumeChangeDb counts from the request's volume, so `verify` takes it as it takes the
// first. Never worse: the refit is taken only when its predicted RMS error in the range is below the
// error the verification found.
Improvement improve(const CorrectionRequest& request, const CorrectionResult& applied,
                    const z83::measure::Curve& verified, const target_fit::Progress& progress = {});

// The range preset a --range word or a preset's name stands for; none for another text.
const RangePreset* rangePreset(std::string_view wordOrName);

}  // namespace dsp_panel::correction
