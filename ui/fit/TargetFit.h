#pragma once

#include "device/DeviceFacts.h"
#include "ui/eqtext/TargetCurveReader.h"
#include "ui/model/Peq.h"

#include <functional>
#include <optional>
#include <vector>

// Fitting the device's bands to a target curve. The bands' values come from fixed ladders, so the fit
// ends with a search among ladder values rather than rounding a continuous answer: rounding a good
// continuous fit can cost decibels where neighbouring bands lean on each other.
namespace dsp_panel::target_fit {

inline constexpr int kMaxBands = z83::device::kBandCount;
// Above this frequency an error counts a quarter as much in the fit (its square is weighted 0.25):
// there a measurement varies with the fit of a headphone and is worth following less closely.
inline constexpr double kLightWeightAboveHz = 10000;
inline constexpr double kLightWeight = 0.25;

struct FitOptions {
    int bands = kMaxBands;  // 1 .. kMaxBands
    // false: fit continuous values and round each to its ladder afterwards (kept for comparison).
    bool refineOnLadders = true;
    // The largest boost (dB, at least 0): no band's gain above it and the device curve at or below it
    // on the fit's grid. Unset: the gain ladder's top.
    std::optional<double> maxBoostDb;
};

// RMS and largest absolute error in dB between the target and the device curve, unweighted, on the
// fit's grid between 20 Hz and `upToHz`.
struct FitErrors {
    double rmsDb = 0;
    double maxDb = 0;
};

struct FitResult {
    // The fitted bands, `bands` of them, each peaking or a shelf with frequency, gain and Q on the
    // device's ladders. The bands the fit uses come first, in order of frequency; a band it had no use
    // for is peaking at 0 dB, the unused ones spread over the frequency ladder. `s` is left at 0.
    std::vector<Peq> bands;
    FitErrors errors;        // 20 Hz to 20 kHz
    bool cancelled = false;  // stopped by `progress`; `bands` is then empty
};

// Called now and then with the share done (0 .. 1); returning false stops the fit.
using Progress = std::function<bool(double done)>;

// Fits up to `options.bands` bands to `target` (at least two points, frequencies increasing). Between
// and beyond its points the target is taken as linear in log frequency and flat past its ends.
FitResult fitTarget(const target_curve::TargetCurve& target, const FitOptions& options = {},
                    const Progress& progress = {});

// The fit's grid: 20 Hz to 20 kHz every 1/48 octave, 20 kHz itself last.
const std::vector<double>& fitGrid();
// The target on the fit's grid.
std::vector<double> targetOnGrid(const target_curve::TargetCurve& target);
// The device curve of `bands` minus the target at each point of the fit's grid (dB), with the panel's
// response of the summed sections.
std::vector<double> errorOnGrid(const target_curve::TargetCurve& target, const std::vector<Peq>& bands);
FitErrors errorsOf(const target_curve::TargetCurve& target, const std::vector<Peq>& bands, double upToHz = 20000);

// How many of `bands` do something (a gain other than 0 dB): the count the panel and z83ctl report.
int usedBands(const std::vector<Peq>& bands);
// The device curve's largest value (dB) on the fit's grid.
double largestBoost(const std::vector<Peq>& bands);

// The device's bands after a fit over `current`: band i takes fitted band i with its own slope `s`;
// every band after the fitted ones becomes flat at its own frequency (0 dB, peaking when its type is
// not peaking or a shelf).
std::vector<Peq> bandsAfterFit(const std::vector<Peq>& fitted, const std::vector<Peq>& current);

}  // namespace dsp_panel::target_fit
