#pragma once

#include <optional>
#include <string>
#include <vector>

// A small file that says a restore is writing to the device: written when its writes begin, brought up to date
// after each preset it saved, removed when it ends with the device put back. One left behind (the program was
// killed, or the device stopped answering) is read at the next start, told once and removed. The panel and z83ctl
// keep it in the panel's data folder, so either tells of the other's restore. Plain C++.
namespace dsp_panel::device_backup {

inline constexpr const char* kRestoreMarkerName = "restore-in-progress";

struct RestoreMarker {
    std::string backupName;    // the restored file's name, without its folder
    std::string started;       // UTC: "2026-12-16T05:48:17Z"
    int startPreset = -1;      // the preset the device was on when the restore began
    std::vector<int> chosen;   // the presets it was to write
    std::vector<int> written;  // those saved with the file's sound so far
    bool operator==(const RestoreMarker&) const = default;
};

// The marker as its file holds it: one "key=value" line each, numbers without the process locale.
std::string writeRestoreMarker(const RestoreMarker& marker);
// Nothing when the text is no marker (a damaged one tells nothing reliable).
std::optional<RestoreMarker> readRestoreMarker(const std::string& text);

// The file in `dataFolder`: written whole or not at all (the folder is made when missing), read, removed. A write
// that fails is no reason to stop a restore; it returns the reason for a log line.
std::string restoreMarkerPath(const std::string& dataFolder);
std::optional<std::string> saveRestoreMarker(const std::string& dataFolder, const RestoreMarker& marker);
// The marker left in `dataFolder`, removed as it is read: it is told once. One that cannot be read comes back
// empty (no file name, no presets): a restore did not finish, and nothing more is known.
std::optional<RestoreMarker> takeRestoreMarker(const std::string& dataFolder);
void removeRestoreMarker(const std::string& dataFolder);

// The presets of `chosen` not in `written`, in order: what a second restore has left to do.
std::vector<int> presetsLeft(const RestoreMarker& marker);

}  // namespace dsp_panel::device_backup
