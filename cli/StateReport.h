#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/DeviceSession.h"
#include "host/records/StateJson.h"
#include "ui/model/Peq.h"

namespace z83::cli {

// The device's presets in its own order, under the names the panel's menu gives them.
inline constexpr std::array<std::string_view, 18> kPresetNames{
    "Jazz",    "Rock",    "R&B",     "Hip-Hop", "Pop",     "Dance",   "Classical", "Custom1",  "Custom2",
    "Custom3", "Custom4", "Custom5", "Custom6", "Custom7", "Custom8", "Custom9",   "Custom10", "OFF"};
inline constexpr std::array<std::string_view, 3> kFilterNames{"peak", "lowshelf", "highshelf"};

// "2 (R&B)"; a number the device has no name for alone.
std::string presetText(int preset);
// "peak", "lowshelf", "highshelf", or "type N" for the device's other filter types.
std::string filterName(int type);
// A value the device sent, as the panel shows it: rounded to `decimals`, shortest text.
std::string shown(double value, int decimals);

// "band 5: peak 1000.0 Hz -3.4 dB Q 1.4" for band `index` (0-30).
std::string bandLine(int index, const dsp_panel::Peq& band);
// "volume: -25.0 dB" for the device's volume value (0-240).
void printVolume(int value, std::ostream& out);

// Port, connection state, preset and bypass, one "key: value" line each.
void printStatus(const DeviceState& state, std::ostream& out);
// The bands as a table, then bypass, preset, volume and the three dynamics stages.
void printTable(const DeviceState& state, std::ostream& out);
DeviceStateRecords stateRecords(const DeviceState& state);
// The host's records, each as its own JSON text, in one object under the names of their channels.
void printJson(const DeviceState& state, std::ostream& out);

}  // namespace z83::cli
