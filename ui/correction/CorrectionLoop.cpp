/*
 * Turns a measured response into equaliser bands, checks them against a later measurement and
 * refits from it. correct() and improve() each prepare a CorrectionResult with the curves, the
 * range and the boost limit, and hand it to fitted(), which finds the bands, the volume, the
 * predicted curve and the errors. The result's curves share the index of fitGrid(), so they are
 * added and compared point by point. verify() and improve() need the result that was applied,
 * since its volume change and followed curve carry the first measurement's level forward.
 */
#include "ui/correction/CorrectionLoop.h"

#include "ui/util/EqCurveUtil.h"
#include "ui/util/Headroom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dsp_panel::correction {

namespace {

using target_curve::TargetCurve;
using target_fit::fitGrid;

// The response of `bands` on the fit's grid (0 dB for none).
std::vector<double> eqCurve(const std::vector<Peq>& bands) {
    if (bands.empty())
        return std::vector<double>(fitGrid().size(), 0.0);
    return EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(bands), fitGrid());
}

// `values` must already hold one gain per point of fitGrid(), in its order; the size is not
// checked here.
TargetCurve onFitGrid(std::vector<double> values) {
    return {fitGrid(), std::move(values)};
}

// The correction toward the target without the boost limit: what the errors are taken against.
target_fit::Correction unlimitedCorrection(const TargetCurve& heard, target_fit::CorrectionOptions options) {
    // Changes only this function's copy of the options, so the request keeps its own cut-only
    // setting and boost limit.
    options.cutOnly = false;
    options.maxBoostDb = std::numeric_limits<double>::infinity();
    return target_fit::correctionFor(heard, options);
}

std::vector<double> plus(std::vector<double> values, const std::vector<double>& added) {
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] += added[i];
    return values;
}

// What a measurement of the sound through `bands` would show: the raw measurement with the bands heard
// through exchanged for them, then smoothed. Smoothing the sum, as the verification's measurement will
// be, is what makes the prediction hold where a band is narrower than the smoothing.
std::vector<double> predictedAfter(const CorrectionRequest& request, const std::vector<Peq>& bands) {
    z83::measure::Curve after = request.measured;
    const auto change = [&](const std::vector<Peq>& which) {
        return which.empty() ? std::vector<double>(after.frequencies.size(), 0.0)
                             : EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(which), after.frequencies);
    };
    const auto added = change(bands), taken = change(request.heardThrough);
    // Worked at the measurement's own frequencies, before the smoothing. Where 3 dB was heard
    // through bands giving +2 dB and the new bands give -1 dB, the sum is 3 + (-1 - 2) = 0 dB.
    for (std::size_t i = 0; i < after.db.size(); ++i)
        after.db[i] += added[i] - taken[i];
    return smoothedOnGrid(after, request.smoothing);
}

}  // namespace

std::vector<double> smoothedOnGrid(const z83::measure::Curve& measured, const z83::measure::Smoothing& smoothing) {
    const z83::measure::Curve smoothed = z83::measure::smooth(measured, smoothing);
    return target_fit::measurementOnGrid({smoothed.frequencies, smoothed.db});
}

// Both curves need a value for each grid point. If the range holds two points with errors of 3 and
// -4 dB, the RMS is sqrt(25 / 2) = 3.54 dB and the largest error 4 dB.
RangeErrors errorsInRange(const std::vector<double>& curveDb, const std::vector<double>& followedDb,
                          const target_fit::CorrectionRange& range) {
    const auto& grid = fitGrid();
    RangeErrors errors;
    double squares = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] < range.lowHz || grid[i] > range.highHz)
            continue;
        const double error = curveDb[i] - followedDb[i];
        squares += error * error;
        errors.maxDb = std::max(errors.maxDb, std::abs(error));
        ++count;
    }
    // A range that holds no grid point gives 0 instead of dividing by zero.
    errors.rmsDb = count ? std::sqrt(squares / static_cast<double>(count)) : 0;
    return errors;
}

namespace {

// Fits the bands that take `result.measuredDb`, heard through `request.heardThrough`, to
// `result.followedDb` within the boost limit, and fills in what follows from them.
CorrectionResult fitted(const CorrectionRequest& request, CorrectionResult result,
                        const target_fit::Progress& progress) {
    const auto& grid = fitGrid();
    // The bands heard through stay where the correction asks for nothing; the boost needed is theirs
    // and the correction's together.
    const std::vector<double> heardEq = eqCurve(request.heardThrough);
    std::vector<double> wanted(grid.size());
    result.neededBoostDb = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // With the old bands at +2 dB, the followed curve at 1 dB and the measurement at -3 dB,
        // the new bands must give 2 + 1 + 3 = 6 dB. Under a limit of 4 dB, 4 is asked of the fit
        // and 6 is kept as the boost needed.
        const double value = heardEq[i] + result.followedDb[i] - result.measuredDb[i];
        if (grid[i] >= result.range.lowHz && grid[i] <= result.range.highHz)
            result.neededBoostDb = std::max(result.neededBoostDb, value);
        wanted[i] = std::min(value, result.limitDb);
    }
    target_fit::FitOptions fitOptions;
    fitOptions.maxBoostDb = result.limitDb;
    const target_fit::FitResult fit = target_fit::fitTarget(onFitGrid(std::move(wanted)), fitOptions, progress);
    // Leaves before anything is derived from a stopped fit; the curves handed in, the limit and
    // the needed boost stay filled.
    if (fit.cancelled) {
        result.cancelled = true;
        return result;
    }
    result.bands =
        request.currentBands.empty() ? fit.bands : target_fit::bandsAfterFit(fit.bands, request.currentBands);
    // Everything from here on is derived from `result.bands`, so the bands must be final first.
    result.usedBands = target_fit::usedBands(result.bands);
    result.volumeDb = headroom::volumeForBands(request.volumeDb, request.currentBands, result.bands);
    result.volumeChangeDb = result.volumeDb - request.volumeDb;
    result.eqDb = eqCurve(result.bands);
    result.afterDb = predictedAfter(request, result.bands);
    result.before = errorsInRange(result.measuredDb, result.followedDb, result.range);
    result.after = errorsInRange(result.afterDb, result.followedDb, result.range);
    return result;
}

}  // namespace

CorrectionResult correct(const CorrectionRequest& request, const target_fit::Progress& progress) {
    const auto& grid = fitGrid();
    CorrectionResult result;
    result.measuredDb = smoothedOnGrid(request.measured, request.smoothing);
    const TargetCurve heard = onFitGrid(result.measuredDb);
    result.limitDb = request.options.boostLimitDb();
    // The correction is the gain to add to what was heard, so adding the measurement back gives
    // the curve to reach: -3 dB measured and +5 dB asked for gives 2 dB. What the boost limit cuts
    // off therefore shows up as remaining error.
    result.followedDb = plus(result.measuredDb, unlimitedCorrection(heard, request.options).curve.gains);
    target_fit::CorrectionOptions everywhere = request.options;
    everywhere.range.reset();
    result.targetDb = plus(result.measuredDb, unlimitedCorrection(heard, everywhere).curve.gains);
    result.range = request.options.range.value_or(target_fit::CorrectionRange{grid.front(), grid.back()});
    return fitted(request, std::move(result), progress);
}

// Needs a result whose fit was not cancelled, since a cancelled one has no `afterDb` to compare
// with.
Verification verify(const CorrectionResult& applied, const z83::measure::Curve& measured,
                    const z83::measure::Smoothing& smoothing) {
    Verification verification;
    verification.verifiedDb = smoothedOnGrid(measured, smoothing);
    // A volume lowered by 4 dB has a change of -4, so a reading of -7 dB becomes -3 dB, back at
    // the first measurement's level.
    for (double& value : verification.verifiedDb)
        value -= applied.volumeChangeDb;
    verification.residual = errorsInRange(verification.verifiedDb, applied.followedDb, applied.range);
    // Negative when the sound ended up further from the followed curve than before.
    verification.closerDb = applied.before.rmsDb - verification.residual.rmsDb;
    verification.fromPrediction = errorsInRange(verification.verifiedDb, applied.afterDb, applied.range);
    return verification;
}

Improvement improve(const CorrectionRequest& request, const CorrectionResult& applied,
                    const z83::measure::Curve& verified, const target_fit::Progress& progress) {
    // The verification at the first measurement's level, toward the same target: the refit corrects
    // what is left of the error the verification found.
    CorrectionRequest again = request;
    again.measured = verified;
    for (double& db : again.measured.db)
        db -= applied.volumeChangeDb;
    again.currentBands = applied.bands;
    again.heardThrough = applied.bands;
    again.volumeDb = applied.volumeDb;
    CorrectionResult start;
    start.measuredDb = smoothedOnGrid(again.measured, request.smoothing);
    // Carried over rather than worked out from the new measurement, so both rounds aim at the same
    // curve and their errors can be compared.
    start.followedDb = applied.followedDb;
    start.targetDb = applied.targetDb;
    start.range = applied.range;
    start.limitDb = applied.limitDb;
    CorrectionResult refit = fitted(again, std::move(start), progress);
    // fitted() counted the change from the applied volume. With -10 dB at first, -13 dB applied
    // and -14 dB now, it gave -1; verify() needs -4.
    refit.volumeChangeDb = refit.volumeDb - request.volumeDb;
    // A stopped refit is returned as it is, without bands, and not replaced by `applied`, so
    // `cancelled` has to be checked before the result is used.
    if (refit.cancelled)
        return {std::move(refit), false};
    if (refit.after.rmsDb >= refit.before.rmsDb)
        return {applied, false};
    return {std::move(refit), true};
}

// The text must match exactly, case included. The pointer is into the constant preset table, so it
// stays valid and is not to be freed.
const RangePreset* rangePreset(std::string_view wordOrName) {
    const auto found = std::find_if(kRangePresets.begin(), kRangePresets.end(), [&](const RangePreset& preset) {
        return preset.word == wordOrName || preset.name == wordOrName;
    });
    return found == kRangePresets.end() ? nullptr : &*found;
}

}  // namespace dsp_panel::correction
