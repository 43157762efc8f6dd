/*
 * Turns typed numbers into values within the panel's limits. Frequency, Q and ratio go to a rung
 * of their ladder, gain is cut towards zero to a fifth, volume is rounded to a half, and dynamics
 * values are only clamped.
 */
#include "ui/util/PanelSnap.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/LadderSearch.h"
#include "ui/util/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace dsp_panel {

namespace {
// With 18 digits the fraction times five stays below 5e18, which still fits a signed 64-bit
// integer.
constexpr std::size_t kMaxFractionDigits = 18;

std::int64_t wholeNumber(std::string_view digits) {
    std::int64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// A typed value at or beyond a limit is that limit; between them, the nearest rung of `ladder`.
double snapTypedToLadder(const std::vector<double>& ladder, const ValueLimits& limits, double value) {
    // The limit itself is returned here, whether or not the ladder has a rung there.
    if (value <= limits.min)
        return limits.min;
    if (value >= limits.max)
        return limits.max;
    return nearestRung(ladder, value, limits.min, limits.max);
}
}  // namespace

// Works on the decimal digits of the shortest text, so the cut follows the number as written
// rather than its binary approximation.
double truncateToFifth(double value) {
    const std::string text = doubleText(std::fabs(value));
    const std::size_t point = text.find('.');
    const std::int64_t whole = wholeNumber(std::string_view(text).substr(0, point));
    const std::string_view fraction = std::string_view(text).substr(point + 1, kMaxFractionDigits);
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i)
        scale *= 10;
    // For -3.5 this is 15 + 5 * 5 / 10 = 17 fifths, the integer division dropping the rest, so the
    // result is -3.4.
    const std::int64_t fifths = whole * 5 + wholeNumber(fraction) * 5 / scale;
    const double magnitude = static_cast<double>(fifths) / 5.0;
    // A small negative value such as -0.1 cuts to zero fifths and returns plain 0, not -0.
    return value < 0 && fifths != 0 ? -magnitude : magnitude;
}

double snapTypedFrequency(double hz) {
    return snapTypedToLadder(PeqPostList::eq_freq_list(), kBandFreqLimits, hz);
}

double snapTypedQ(double q) {
    return snapTypedToLadder(PeqPostList::eq_q_list(), kBandQLimits, q);
}

double snapTypedGain(double db) {
    // Kept to the ends first: the truncation reads the value's digits, which a huge value has too many of.
    const double gain = truncateToFifth(std::clamp(db, kBandGainLimits.min, kBandGainLimits.max));
    return std::round(gain * 10) / 10;
}

double snapTypedVolume(double db) {
    // Steps are counted up from the lowest volume, so the value rounded is never negative and a
    // tie goes to the louder step: 0.25 above the lowest becomes 0.5 above it.
    const double aboveLowest = std::clamp(db, kVolumeLimits.min, kVolumeLimits.max) - kVolumeLimits.min;
    return std::round(aboveLowest * 2.0) / 2.0 + kVolumeLimits.min;
}

double snapTypedRatio(double ratio) {
    // No limits are needed: takeClose already keeps to the end rungs.
    return takeClose(PeqPostList::ratio_list(), ratio);
}

double snapTypedDynamics(const ValueLimits& limits, double value) {
    return std::clamp(value, limits.min, limits.max);
}

}  // namespace dsp_panel
