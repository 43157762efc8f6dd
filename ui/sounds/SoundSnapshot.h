#pragma once

#include "device/DeviceFacts.h"
#include "ui/model/DynamicsModels.h"
#include "ui/model/Peq.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// An automatic snapshot of the device's sound, kept before the panel overwrites something the user made:
// the sound, when and why it was taken, and for a save to a user preset the sound that preset held. One
// small XML file of the panel's own with a version number, read strictly. Plain C++: z83ctl can write one.
namespace dsp_panel::sound_snapshot {

inline constexpr int kFormatVersion = 1;
// A snapshot is about 5 KiB; anything near this is not one.
inline constexpr std::size_t kMaxFileBytes = 256 * 1024;
inline constexpr std::string_view kRootName = "Tarn_DSP_Snapshot";
using z83::device::kBandCount;
inline constexpr int kMaxFilterType = z83::device::kFilterTypeCount - 1;

// What was about to happen when the snapshot was taken.
enum class Trigger {
    Connected,      // the link came up and the device's sound arrived
    BeforeSave,     // the sound was about to be saved to a user preset
    BeforeImport,   // a file was about to be imported
    BeforeRestore,  // a backup was about to be restored to the device
    BeforeBackup,   // a backup switched away from the working sound and stopped before it was put back
};

// Everything that makes the device's sound, in the panel's values.
struct Sound {
    std::vector<Peq> bands;  // kBandCount
    bool bypassed = false;
    double volume = 0.0;
    DRCDRCModel drcdre;
    CompressorModel compressor;
    LimiterModel limiter;
    friend bool operator==(const Sound&, const Sound&) = default;
};

struct Snapshot {
    std::string date;  // UTC with milliseconds: "2026-12-16T05:48:17.123Z"
    Trigger trigger = Trigger::Connected;
    // The active preset (0 to 17, -1 unknown); for BeforeSave the user preset saved to (7 to 16).
    int preset = -1;
    // The imported or restored file's name; empty for the other triggers.
    std::string subject;
    // The device's sound when it was taken.
    Sound sound;
    // BeforeSave only: the sound the panel last saw on the preset saved to, while unmodified; nothing
    // when the panel never saw it (it was not loaded since the panel started).
    std::optional<Sound> overwritten;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The file for `snapshot`: the XML declaration and the root element indented by two blanks a level.
// Numbers are written in their shortest exact form, without the process locale.
std::string writeSnapshot(const Snapshot& snapshot);

enum class ReadError {
    TooLarge,      // larger than kMaxFileBytes
    NotXml,        // not well-formed XML (a truncated file)
    Foreign,       // XML, but not a snapshot of this program
    NewerVersion,  // written by a newer version of the format
    Damaged,       // a snapshot, but something it must have is missing, twice there or not a number
};

struct ReadFailure {
    ReadError error;
    std::string detail;  // names the element or value: "band 4: gain 'x' is not a number"
};

// Reads a snapshot strictly: every band and value must be there exactly once, and nothing else may be.
std::variant<Snapshot, ReadFailure> readSnapshot(std::string_view xml);

// The failure as one line for a person (English; the panel shows it as a detail).
std::string failureText(const ReadFailure& failure);

// The trigger's word in the file: "connected", "save", "import", "restore".
std::string_view triggerKey(Trigger trigger);

// Where snapshots are kept, inside the panel's data folder, and how their files are named; z83ctl's restore
// writes its snapshot there too.
inline constexpr std::string_view kFolderName = "snapshots";
inline constexpr std::string_view kFilePrefix = "snapshot-";
inline constexpr std::string_view kFileSuffix = ".xml";
// "snapshot-20261216T054817123Z-save.xml": the names sort by date.
std::string fileNameFor(const Snapshot& snapshot);

}  // namespace dsp_panel::sound_snapshot
