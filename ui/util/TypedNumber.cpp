#include "ui/util/TypedNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace dsp_panel {
namespace {

// U+2212, the minus sign of typeset text, in UTF-8.
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (suffix.size() > text.size())
        return false;
    return std::equal(
        suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

// A signed decimal number and nothing else.
std::optional<double> readDecimal(std::string_view text) {
    bool negative = false;
    if (text.starts_with(kMinusSign)) {
        negative = true;
        text.remove_prefix(kMinusSign.size());
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits(text);
    // One comma and no point is the decimal point; more than one comma, or a comma beside a point, is a
    // digit group, which a field has no use for.
    if (std::count(digits.begin(), digits.end(), ',') == 1 && digits.find('.') == std::string::npos)
        std::replace(digits.begin(), digits.end(), ',', '.');
    // from_chars also reads "inf", "nan" and a second sign; none of them is a typed number.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> readTypedNumber(std::string_view text, const TypedUnit& unit) {
    text = trimmed(text);
    if (!unit.symbol.empty() && text.size() > unit.symbol.size() && endsWithIgnoringCase(text, unit.symbol))
        text = trimmed(text.substr(0, text.size() - unit.symbol.size()));
    double scale = 1.0;
    if (unit.kilo && text.size() > 1 && (text.back() == 'k' || text.back() == 'K')) {
        scale = 1000.0;
        text = trimmed(text.substr(0, text.size() - 1));
    }
    const auto number = readDecimal(text);
    if (!number)
        return std::nullopt;
    const double value = *number * scale;
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace dsp_panel
