#pragma once

#include "device/DeviceFacts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The whole-device backup: the ten user presets as the device stores them (every value a device
// index or register value), the preset that was active and when the backup was made, in an XML file
// of the panel's own with a version number. Plain C++: z83ctl and the panel share it.
namespace dsp_panel::device_backup {

using z83::device::kBandCount;
using z83::device::kFirstUserPreset;
using z83::device::kLastUserPreset;
using z83::device::kPresetCount;
using z83::device::kUserPresetCount;
// Extension registers 1 to 12: DRC/DRE attack, release, threshold, ratio, depth; compressor attack,
// release, threshold, ratio; limiter attack, release, threshold. Register 0 is the volume.
inline constexpr int kDynamicsRegisterCount = 12;
inline constexpr int kMaxVolume = z83::device::kMaxVolumeValue;
// The filter types the device's bands can hold.
inline constexpr int kMaxFilterType = z83::device::kFilterTypeCount - 1;

// The version this program writes, and the newest it reads.
inline constexpr int kFormatVersion = 1;
// As the settings file: a backup is about 40 KiB, so anything near this is not one.
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
inline constexpr std::string_view kRootName = "Tarn_DSP_Backup";

// One band as the device stores it: filter type and the positions on the frequency, gain, Q and
// slope ladders.
struct BandRegisters {
    int type = 0;
    int freq = 0;
    int gain = 0;
    int q = 0;
    int s = 0;
    bool operator==(const BandRegisters&) const = default;
};

// What a preset holds, as the device's two downloads give it: the bands, the bypass flag and the
// dynamics registers. The volume is the device's, not a preset's: a switch keeps it, a save does not
// store it.
struct PresetSound {
    std::array<BandRegisters, kBandCount> bands{};
    bool bypassed = false;
    std::array<int, kDynamicsRegisterCount> dynamics{};
    bool operator==(const PresetSound&) const = default;
};

struct Backup {
    int activePreset = 0;
    int volume = 0;    // the device's when the backup was made
    std::string date;  // UTC, "2026-12-16T02:51:46Z"
    // User presets 7 to 16, in that order.
    std::array<PresetSound, kUserPresetCount> presets{};
    bool operator==(const Backup&) const = default;

    const PresetSound& preset(int number) const {
        return presets.at(static_cast<std::size_t>(number - kFirstUserPreset));
    }
    PresetSound& preset(int number) { return presets.at(static_cast<std::size_t>(number - kFirstUserPreset)); }
};

// "Custom1" to "Custom10" for 7 to 16: the names the panel's menus give the user presets.
std::string presetName(int number);
bool isUserPreset(int number);

// One dynamics register: where it sits in the file, the largest value the device has for it and the
// value a person reads for a register value.
struct DynamicsRegister {
    std::string_view stage;  // "drcdre", "compressor", "limiter"
    std::string_view key;    // "attack", "release", "threshold", "ratio", "depth"
    int max;
    std::string_view unit;
    double (*valueOf)(int);
};
// Registers 1 to 12 in order.
const std::array<DynamicsRegister, kDynamicsRegisterCount>& dynamicsRegisters();

// The first value of `sound` that the device's tables do not have, as "band 4 freq 400 (0-361)";
// nothing when every value is one the device has.
std::optional<std::string> outOfRange(const PresetSound& sound);

// The values in which `now` differs from `wanted`, one text each, in the units a person reads:
// "band 4 gain -3.0 dB, file -2.8 dB". `wantedName` names where `wanted` comes from ("file").
std::vector<std::string> differences(const PresetSound& now, const PresetSound& wanted, std::string_view wantedName);
// A volume register value as a person reads it: "-20.0 dB".
std::string volumeText(int volume);
// How many of the 31 bands differ.
int differingBands(const PresetSound& a, const PresetSound& b);

// The backup file for `backup`: the XML declaration and the root element indented by two blanks a level.
std::string writeBackup(const Backup& backup);

enum class ReadError {
    TooLarge,      // larger than kMaxFileBytes
    NotXml,        // not well-formed XML
    WrongRoot,     // XML, but not a backup of this program (another root, or another model)
    NewerVersion,  // a backup written by a newer version of the format
    Missing,       // a preset, a band, an element or an attribute that a backup must have is not there
    Duplicate,     // a preset or a band appears twice
    OutOfRange,    // a value the device does not have
    Malformed,     // anything else: a text that is not a number, an element or attribute a backup has not
};

struct ReadFailure {
    ReadError error;
    std::string detail;  // names the element or value: "preset 9 (Custom3) is missing"
};

// Reads a backup strictly: every preset, band and value must be there exactly once and within the
// device's range, and nothing else may be; nothing outside the file is ever loaded.
std::variant<Backup, ReadFailure> readBackup(std::string_view xml);

// The failure as one line for a person.
std::string failureText(const ReadFailure& failure);

}  // namespace dsp_panel::device_backup
