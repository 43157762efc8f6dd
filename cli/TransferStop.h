#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "backup/PresetTransfer.h"
#include "backup/RestoreMarker.h"

// What z83ctl says when a backup or restore did not end: the device stopped answering halfway, or a restore
// (of z83ctl or of the panel) left its marker behind.
namespace z83::cli {

// Where the transfer left the device, what a restore wrote and did not, what to do, and where the working sound
// is kept (`snapshot`: its file; `snapshotProblem`: why it could not be kept). `backupPath` is the file backed up
// to or restored from.
struct StoppedTransfer {
    bool restoring = false;
    std::string backupPath;
    std::optional<std::string> snapshot;
    std::optional<std::string> snapshotProblem;
};
std::string stoppedMessage(const dsp_panel::device_backup::Interruption& stop, const StoppedTransfer& transfer);

// The panel's data folder, where the marker of a restore under way lives.
std::string panelDataFolder();

// The text for a marker a restore left behind: which file, when, what it may have written, what to do.
std::string unfinishedRestoreText(const dsp_panel::device_backup::RestoreMarker& marker);
// Tells `err` of a restore that did not end, once: the marker is removed as it is read.
void tellUnfinishedRestore(std::ostream& err);

}  // namespace z83::cli
