/*
 * Writes a double as plain decimal text with std::to_chars, which is independent of the locale.
 */
#include "ui/util/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace dsp_panel {

std::string doubleText(double value) {
    if (!std::isfinite(value))
        return "null";
    // The largest double written positionally has 309 integral digits.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    // Fixed form gives 1000 without a point, so ".0" keeps it recognisable as a double.
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace dsp_panel
