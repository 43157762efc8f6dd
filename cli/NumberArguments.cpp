/*
 * Turns command-line text into checked numbers. The number readers share readWhole, which goes by
 * std::from_chars and so ignores the locale, and each adds its own range and message. Text that
 * does not fit leaves as BadArgument, so a caller that gets a value back need not test its range
 * again.
 */
#include "cli/NumberArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "backup/DeviceBackup.h"
#include "cli/CommandErrors.h"
#include "cli/StateReport.h"

namespace z83::cli {

namespace {

// The whole of `text` as a number of type T, or nothing.
template <class T>
bool readWhole(std::string_view text, T& value) {
    // from_chars stops at the first character it cannot use, so the end has to be compared: `12x`
    // reads as 12 and is still refused. It skips no blanks and takes no leading plus, so ` 5` and
    // `+5` fail too, as does a value too large for T.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string lowercase(std::string_view text) {
    std::string result(text);
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // holding a byte above 127 can be.
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

double parseNumber(std::string_view what, std::string text) {
    // `-3,5` becomes -3.5. A comma is never a thousands mark: `1,000` is 1, and `1,000.5` turns
    // into `1.000.5` and is refused.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    if (!readWhole(text, value))
        throw BadArgument{"bad number for " + std::string(what) + ": '" + text + "'"};
    // from_chars accepts `inf` and `nan`. A NaN would also pass both comparisons in numberFrom, so
    // it has to stop here.
    if (!std::isfinite(value))
        throw BadArgument{"bad number for " + std::string(what) + ": '" + text + "' is not finite"};
    return value;
}

int parseWhole(std::string_view what, std::string_view text) {
    int value = 0;
    if (!readWhole(text, value))
        throw BadArgument{"bad number for " + std::string(what) + ": '" + std::string(text) + "'"};
    return value;
}

double numberFrom(const std::string& option, const std::string& text, double low, double high) {
    const double value = parseNumber(option, text);
    // Both ends belong to the range.
    if (value < low || value > high)
        throw BadArgument{option + " " + text + " is not from " + shown(low, 1) + " to " + shown(high, 1)};
    return value;
}

int countUpTo(const std::string& option, const std::string& text, int most) {
    int value = 0;
    if (!readWhole(text, value) || value < 1 || value > most)
        throw BadArgument{option + " '" + text + "' is not a number from 1 to " + std::to_string(most)};
    return value;
}

std::size_t positiveCount(const std::string& option, const std::string& text) {
    // Being unsigned, the type makes from_chars refuse `-1` instead of wrapping it to a huge
    // count.
    std::size_t value = 0;
    if (!readWhole(text, value) || value == 0)
        throw BadArgument{option + " needs a whole number above 0, not '" + text + "'"};
    return value;
}

// Names are tried before numbers, and a preset's number is its place in kPresetNames: `rock` and
// `1` both give 1.
int presetNumber(const std::string& text) {
    for (std::size_t i = 0; i < kPresetNames.size(); ++i)
        if (lowercase(text) == lowercase(kPresetNames[i]))
            return static_cast<int>(i);
    int number = -1;
    if (!readWhole(text, number) || number < 0 || number >= static_cast<int>(kPresetNames.size()))
        throw BadArgument{"unknown preset '" + text + "' (0-17 or a name: Jazz, Rock, ..., Custom1-Custom10, OFF)"};
    return number;
}

std::vector<int> userPresetList(const std::string& text) {
    std::vector<int> chosen;
    const auto add = [&](int preset, const std::string& item) {
        if (!dsp_panel::device_backup::isUserPreset(preset))
            throw BadArgument{"--presets: '" + item + "' is not a user preset (7-16, Custom1-Custom10)"};
        // A repeated preset is dropped without complaint: `7,7-8` gives 7 and 8.
        if (std::find(chosen.begin(), chosen.end(), preset) == chosen.end())
            chosen.push_back(preset);
    };
    std::size_t start = 0;
    // The `<=` catches a comma at the end: for `7,` the second turn starts at 2, the text's size,
    // finds an empty item and throws. An empty list is refused the same way.
    while (start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        if (item.empty())
            throw BadArgument{"--presets: an empty item in '" + text + "'"};
        const auto dash = item.find('-');
        int first = 0, last = 0;
        // A dash makes a range only between two whole numbers. `9-11` is one; `Hip-Hop` is not and
        // goes to presetNumber, which finds 3, and add then refuses it as no user preset.
        if (dash != std::string::npos && readWhole(std::string_view(item).substr(0, dash), first) &&
            readWhole(std::string_view(item).substr(dash + 1), last)) {
            if (first > last)
                throw BadArgument{"--presets: '" + item + "' runs backwards"};
            // The check in add runs for each number, so a range reaching outside the user presets
            // throws at the first one that does.
            for (int preset = first; preset <= last; ++preset)
                add(preset, item);
        } else {
            add(presetNumber(item), item);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

}  // namespace z83::cli
