/*
 * Puts the numbers of a correction and its verification into the text templates of
 * CorrectionWords, one string per line to show. The numbers go to filled() in the order of %1, %2,
 * ... in the template, so a template and its call must change together.
 */
#include "ui/correction/CorrectionReport.h"

#include "ui/fit/TargetFitReport.h"

#include <cmath>

namespace dsp_panel::correction {

using target_fit::filled;
using target_fit::fixed;

std::string frequencyText(double hz, const CorrectionWords& words) {
    if (hz < 1000)
        return filled(words.hertz, {fixed(hz, 0)});
    // Whole kilohertz without decimals ("16 kHz"), else one ("2.5 kHz").
    const double khz = hz / 1000;
    // 2500 Hz gives "2.5"; 15960 Hz is 0.04 from a whole kilohertz and gives "16".
    return filled(words.kilohertz, {fixed(khz, std::abs(khz - std::round(khz)) < 0.05 ? 0 : 1)});
}

std::vector<std::string> correctionLines(const CorrectionResult& result, double volumeBeforeDb,
                                         const CorrectionWords& words) {
    std::vector<std::string> lines;
    lines.push_back(
        filled(words.range, {frequencyText(result.range.lowHz, words), frequencyText(result.range.highHz, words)}));
    lines.push_back(filled(words.errors, {fixed(result.before.rmsDb, 2), fixed(result.before.maxDb, 2),
                                          fixed(result.after.rmsDb, 2), fixed(result.after.maxDb, 2)}));
    // Both numbers are shown with one decimal. Without the margin, 6.04 dB against a limit of 6 dB
    // would read as 6.0 limited to 6.0.
    if (result.neededBoostDb > result.limitDb + 0.05)
        lines.push_back(filled(words.limited, {fixed(result.neededBoostDb, 1, true), fixed(result.limitDb, 1, true)}));
    // The drop is counted from the volume passed in, not from `volumeChangeDb`, which after a
    // refit counts from the first request's volume.
    lines.push_back(
        result.volumeDb < volumeBeforeDb
            ? filled(words.volumeLowered, {fixed(result.volumeDb, 1), fixed(volumeBeforeDb - result.volumeDb, 1)})
            : filled(words.volumeKept, {fixed(result.volumeDb, 1)}));
    if (!result.improves())
        lines.push_back(filled(words.notImproving, {fixed(result.after.rmsDb, 2), fixed(result.before.rmsDb, 2)}));
    return lines;
}

std::vector<std::string> verificationLines(const Verification& verification, const CorrectionWords& words) {
    return {filled(words.verified, {fixed(verification.residual.rmsDb, 2), fixed(verification.residual.maxDb, 2),
                                    fixed(verification.closerDb, 2)}),
            verification.asPredicted() ? filled(words.asPredicted, {fixed(kPredictionToleranceDb, 1)})
                                       : filled(words.notAsPredicted, {fixed(verification.fromPrediction.maxDb, 2)})};
}

}  // namespace dsp_panel::correction
