#pragma once

#include <charconv>
#include <string>

// Numbers in the measurement's messages and files, written without the process's locale.
namespace z83::measure::texts {

// `value` with `decimals` digits after the point ("-12.0", "5.5", "48000"); "-0.0" is written "0.0".
inline std::string number(double value, int decimals) {
    if (value == 0)
        value = 0;  // no negative zero
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "nan";
    std::string text(buffer, end);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
        text.erase(0, 1);
    return text;
}

}  // namespace z83::measure::texts
