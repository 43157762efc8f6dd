/*
 * Turns the state of a running restore into a short text file and back, and works out which
 * presets it still had to write. Saving formats the marker, makes the folder and hands the text to
 * regular_file. Taking goes the other way: it reads the file, deletes it, then parses the text.
 * Parsing is strict, so one bad line, key or number rejects the whole text instead of giving a
 * half-filled marker. Nothing is held in memory between calls; the file is the only shared state.
 */
#include "backup/RestoreMarker.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "backup/DeviceBackup.h"
#include "ui/util/RegularFile.h"

namespace dsp_panel::device_backup {

namespace {

// Far more than the few lines a marker has.
constexpr std::size_t kMaxMarkerBytes = 4096;
constexpr std::string_view kFirstLine = "Tarn_DSP restore 1";

// An empty list gives empty text, which listOf reads back as an empty list; 7, 9 and 12 give
// "7,9,12".
std::string listText(const std::vector<int>& presets) {
    std::string text;
    for (const int preset : presets)
        text += (text.empty() ? "" : ",") + std::to_string(preset);
    return text;
}

// The number must use up the whole text: "12" gives 12, while "12x", " 12" and an empty text give
// nothing.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A user preset list; nothing when an item is no user preset.
std::optional<std::vector<int>> listOf(std::string_view text) {
    std::vector<int> presets;
    // Takes one item per turn: "7,9" yields 7 and leaves "9", which has no comma and so ends the
    // loop. Empty text skips the loop and is a valid list, as `written` is before the first save.
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto preset = numberOf(text.substr(0, comma));
        if (!preset || !isUserPreset(*preset))
            return std::nullopt;
        presets.push_back(*preset);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return presets;
}

}  // namespace

std::string writeRestoreMarker(const RestoreMarker& marker) {
    return std::string(kFirstLine) + "\nfile=" + marker.backupName + "\nstarted=" + marker.started +
           "\npreset=" + std::to_string(marker.startPreset) + "\nchosen=" + listText(marker.chosen) +
           "\nwritten=" + listText(marker.written) + "\n";
}

std::optional<RestoreMarker> readRestoreMarker(const std::string& text) {
    std::string_view rest = text;
    std::map<std::string, std::string, std::less<>> values;
    bool first = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (first) {
            if (line != kFirstLine)
                return std::nullopt;
            first = false;
            continue;
        }
        const auto equals = line.find('=');
        // The split is at the first '=', so a file name may hold one: "file=a=b" gives the value
        // "a=b". A blank line or a repeated key rejects the text.
        if (equals == std::string_view::npos || !values.emplace(line.substr(0, equals), line.substr(equals + 1)).second)
            return std::nullopt;
    }
    constexpr std::string_view kKeys[] = {"file", "started", "preset", "chosen", "written"};
    // `first` is still true only for an empty text. The count together with the presence of each
    // key rules out unknown keys, and makes the find calls below valid to dereference.
    if (first || values.size() != std::size(kKeys) ||
        !std::all_of(std::begin(kKeys), std::end(kKeys), [&](std::string_view key) { return values.contains(key); }))
        return std::nullopt;
    RestoreMarker marker{values.find("file")->second, values.find("started")->second, -1, {}, {}};
    const auto preset = numberOf(values.find("preset")->second);
    auto chosen = listOf(values.find("chosen")->second);
    auto written = listOf(values.find("written")->second);
    if (!preset || !chosen || !written)
        return std::nullopt;
    marker.startPreset = preset.value_or(-1);
    // -1 is accepted because it is the field's default, so a marker written without a start preset
    // still reads back.
    if (marker.startPreset < -1 || marker.startPreset >= kPresetCount)
        return std::nullopt;
    marker.chosen = std::move(*chosen);
    marker.written = std::move(*written);
    return marker;
}

std::string restoreMarkerPath(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder) / kRestoreMarkerName).string();
}

std::optional<std::string> saveRestoreMarker(const std::string& dataFolder, const RestoreMarker& marker) {
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dataFolder, error);
    if (error)
        return dataFolder + ": " + error.message();
    if (auto failure = regular_file::write(restoreMarkerPath(dataFolder), writeRestoreMarker(marker)))
        return std::move(failure->message);
    return std::nullopt;
}

std::optional<RestoreMarker> takeRestoreMarker(const std::string& dataFolder) {
    const std::string path = restoreMarkerPath(dataFolder);
    auto read = regular_file::read(path, kMaxMarkerBytes);
    // Only a missing file means that no restore was left behind. Any other read failure goes on,
    // and ends as an empty marker.
    if (std::holds_alternative<regular_file::Failure>(read) &&
        std::get<regular_file::Failure>(read).problem == regular_file::Problem::Missing)
        return std::nullopt;
    // Removed before parsing, so a damaged marker is not reported at every start; the text is
    // already held in `read`.
    removeRestoreMarker(dataFolder);
    const auto* text = std::get_if<std::string>(&read);
    auto marker = text ? readRestoreMarker(*text) : std::nullopt;
    return marker ? std::move(*marker) : RestoreMarker{};
}

void removeRestoreMarker(const std::string& dataFolder) {
    // The error_code overload reports a failure here instead of throwing, and a file that is
    // already gone counts as no error.
    std::error_code ignored;
    std::filesystem::remove(restoreMarkerPath(dataFolder), ignored);
}

std::vector<int> presetsLeft(const RestoreMarker& marker) {
    std::vector<int> left;
    // With 7, 8, 9 chosen and 8 written, this leaves 7, 9 in the chosen order.
    for (const int preset : marker.chosen) {
        if (std::find(marker.written.begin(), marker.written.end(), preset) == marker.written.end())
            left.push_back(preset);
    }
    return left;
}

}  // namespace dsp_panel::device_backup
