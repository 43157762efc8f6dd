/*
 * Converts between doubles and the decimal text shown for them. Rounding to a fixed number of
 * digits works on a digit string, not in binary arithmetic. shownValue sends that text back
 * through the parser, so the number passed on equals the number displayed.
 */
#include "ui/util/FixedText.h"

#include "ui/util/NumberText.h"
#include "ui/util/TypedNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace dsp_panel {

std::optional<double> parseDecimal(const QString& text) {
    return readTypedNumber(text.trimmed().toStdString());
}

QString toFixedText(double value, int decimals) {
    // Enough extra digits that the exact binary value decides the rounding, not printf's own rule.
    constexpr int kExtraDigits = 30;
    // The largest double has 309 digits before the point, so with the extra digits there is still
    // room for up to 60 decimals.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                            std::chars_format::fixed, decimals + kExtraDigits);
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    std::string digits(buffer.data(), end);
    const std::size_t point = digits.find('.');
    // For 0.125 at two decimals the kept text is "0.12" and the first dropped digit is '5', so it
    // becomes "0.13".
    const char firstDropped = digits[point + 1 + decimals];
    digits.resize(decimals == 0 ? point : point + 1 + decimals);
    if (firstDropped >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        // The carry runs left across the point: 9.96 at one decimal keeps "9.9", turns to "0.0"
        // and gains a leading 1, giving "10.0".
        for (; i >= 0; --i) {
            if (digits[i] == '.')
                continue;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }
    // A value that rounds to zero is shown without a sign.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !zero)
        digits.insert(digits.begin(), '-');
    return QString::fromStdString(digits);
}

QString shortestText(double value) {
    return QString::fromStdString(doubleText(value));
}

double shownValue(double value, int decimals) {
    return parseDecimal(toFixedText(value, decimals)).value_or(value);
}

}  // namespace dsp_panel
