/*
 * Turns a fit's result into the sentences shown after it. reportOf gathers the numbers out of the
 * FitResult and, when both are given, the measurement and its correction. summaryLines then writes
 * one sentence per fact, rounding each number through fixed and placing it through filled in the
 * caller's templates. No state is kept here, so the SummaryWords passed in decide the language.
 */
#include "ui/fit/TargetFitReport.h"

#include <charconv>
#include <initializer_list>

namespace dsp_panel::target_fit {

std::string filled(const std::string& text, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> values(arguments);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A marker without an argument is copied as written: with two values "%3" gives index 2,
        // which is not below 2.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
            static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
            result += values[static_cast<std::size_t>(text[i + 1] - '1')];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string fixed(double value, int decimals, bool sign) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    if (text.find_first_not_of("-0.") == std::string::npos)
        text = text.front() == '-' ? text.substr(1) : text;  // no "-0.0"
    // The test is on the rounded text: 0.04 at one decimal stays "0.0" without a plus, while 0.06
    // becomes "+0.1".
    return sign && text.front() != '-' && text.find_first_not_of("0.") != std::string::npos ? "+" + text : text;
}

FitReport reportOf(const FitResult& result, const std::optional<Detection>& measurement,
                   const std::optional<Correction>& correction, bool ownTarget) {
    FitReport report;
    report.usedBands = usedBands(result.bands);
    report.bands = static_cast<int>(result.bands.size());
    report.errors = result.errors;
    if (measurement && correction)
        report.measured =
            FitReport::Measured{measurement->level, ownTarget, correction->neededBoostDb, correction->limitDb};
    return report;
}

std::string levelText(const Level& level, const SummaryWords& words) {
    return fixed(level.db, 1, true) + " dB (" + (level.overMidband ? words.midband : words.atOneKilohertz) + ")";
}

std::vector<std::string> summaryLines(const FitReport& report, const SummaryWords& words) {
    std::vector<std::string> lines;
    if (report.measured) {
        const auto& m = *report.measured;
        lines.push_back(
            filled(m.ownTarget ? words.measurementTarget : words.measurementFlat,
                   {fixed(m.level.db, 1, true), m.level.overMidband ? words.midband : words.atOneKilohertz}));
    }
    lines.push_back(filled(words.errors, {fixed(report.errors.rmsDb, 2), fixed(report.errors.maxDb, 2)}));
    lines.push_back(filled(words.bands, {std::to_string(report.usedBands), std::to_string(report.bands)}));
    // The margin is half the last decimal shown, so a need of 6.04 dB against a limit of 6 dB adds
    // no line reading "+6.0" twice.
    if (report.measured && report.measured->neededBoostDb > report.measured->limitDb + 0.05)
        lines.push_back(filled(
            words.limited, {fixed(report.measured->neededBoostDb, 1, true), fixed(report.measured->limitDb, 1, true)}));
    return lines;
}

}  // namespace dsp_panel::target_fit
