/*
 * Builds a frequency's short label by trimming or padding its decimal text; one threshold test
 * picks both divisor and unit, so they agree.
 */
#include "ui/view/FreqText.h"

#include <charconv>
#include <string>

namespace dsp_panel {
namespace {

// The shortest decimal text that reads back as `value`, without a point for whole numbers.
std::string shortestDecimal(double value) {
    char buffer[32];
    // Fixed notation keeps exponents out of the text, whose characters freqDigits counts.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool isKilohertz(double freq) {
    return freq >= 1000;
}

QString freqDigits(double freq) {
    const bool kilo = isKilohertz(freq);
    std::string text = shortestDecimal(kilo ? freq / 1000 : freq);
    const bool hasPoint = text.find('.') != std::string::npos;
    // Extra digits are cut, not rounded: 1259 Hz gives "1.259", then "1.25". Short text gains
    // zeros: 1000 Hz gives "1", then "1.00".
    if (hasPoint && text.size() > 4)
        text.resize(4);
    else if (hasPoint && text.size() < 4)
        text.append(4 - text.size(), '0');
    else if (!hasPoint && text.size() < 3)
        text += '.' + std::string(3 - text.size(), '0');
    return QString::fromStdString(text);
}

QString getFreqText(double freq) {
    return freqDigits(freq) + (isKilohertz(freq) ? QStringLiteral("kHz") : QStringLiteral("Hz"));
}

}  // namespace dsp_panel
