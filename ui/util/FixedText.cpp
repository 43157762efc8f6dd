#include "ui/util/FixedText.h"

#include "ui/util/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace dsp_panel {

std::optional<double> parseDecimal(const QString& text) {
    std::string s = text.trimmed().toStdString();
    // A person in a decimal-comma locale types "1,5": one comma and no point is that point. Anything
    // with both, or with more than one comma, is no number (there are no digit groups here).
    if (std::count(s.begin(), s.end(), ',') == 1 && s.find('.') == std::string::npos)
        std::replace(s.begin(), s.end(), ',', '.');
    std::string_view digits = s;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars also reads "inf", "nan" and a second sign; none of them is a typed decimal.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

QString toFixedText(double value, int decimals) {
    // Enough extra digits that the exact binary value decides the rounding, not printf's own rule.
    constexpr int kExtraDigits = 30;
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                            std::chars_format::fixed, decimals + kExtraDigits);
    if (error != std::errc())
        return QString::number(value, 'f', decimals);
    std::string digits(buffer.data(), end);
    const std::size_t point = digits.find('.');
    const char firstDropped = digits[point + 1 + decimals];
    digits.resize(decimals == 0 ? point : point + 1 + decimals);
    if (firstDropped >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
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

}  // namespace dsp_panel
