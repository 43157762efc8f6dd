/*
 * Builds the text a user reads when a backup or restore stopped halfway, or when an earlier
 * restore left its marker behind. stoppedMessage joins the cause, the preset the device was left
 * on, what was written and where the working sound is kept; unfinishedRestoreText tells a similar
 * story from what the marker recorded. Both give the presets still to do as a list that can be
 * typed after --presets. tellUnfinishedRestore is the one that takes the marker and prints.
 */
#include "cli/TransferStop.h"

#include <algorithm>

#include "cli/DeviceSession.h"
#include "cli/StateReport.h"
#include "host/link/SettingsKeys.h"
#include "ui/sounds/SnapshotFile.h"

namespace z83::cli {

namespace {

namespace backup = dsp_panel::device_backup;

std::string presetsText(const std::vector<int>& presets) {
    std::string text;
    for (const int preset : presets)
        text += (text.empty() ? "" : ", ") + presetText(preset);
    return text;
}

// For --presets: "9,16".
std::string presetArgument(const std::vector<int>& presets) {
    // Numbers without blanks, so the list stays one shell word that userPresetList can read back.
    std::string text;
    for (const int preset : presets)
        text += (text.empty() ? "" : ",") + std::to_string(preset);
    return text;
}

std::string causeText(const std::exception_ptr& cause) {
    // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null,
    // which std::rethrow_exception does not allow.
    try {
        std::rethrow_exception(cause);
    } catch (const SessionProblem& problem) {
        const std::string on = problem.port.empty() ? "" : " (" + problem.port + ")";
        if (problem.code == kPresetNotSwitched)
            return "the device did not switch to the preset asked for" + on;
        return "the device stopped answering" + on;
    } catch (const std::exception& error) {
        return std::string("the device failed: ") + error.what();
    } catch (...) {
        return "the device failed";
    }
}

std::string whereText(const backup::Interruption& stop) {
    // A switch that was under way may or may not have taken effect, so both presets are named.
    // When the target is the preset it was already on there is no doubt, and the plain sentence
    // below serves.
    if (stop.switchingTo && *stop.switchingTo != stop.preset)
        return "it was switching from preset " + presetText(stop.preset) + " to " + presetText(*stop.switchingTo) +
               " and is on one of them";
    return "it was left on preset " + presetText(stop.preset);
}

std::string againText(const std::string& backupPath, const std::vector<int>& left) {
    return "once it answers, run the restore again for the rest: z83ctl restore " + backupPath + " --presets " +
           presetArgument(left);
}

}  // namespace

std::string stoppedMessage(const backup::Interruption& stop, const StoppedTransfer& transfer) {
    std::string text = causeText(stop.cause) + " halfway through the " + (transfer.restoring ? "restore" : "backup") +
                       "; " + whereText(stop);
    if (!transfer.restoring) {
        text += "; no file written";
    } else if (stop.written.empty() && stop.notWritten.empty()) {
        // With both lists empty there is no rest to name, so the advice is the whole restore
        // again, without --presets.
        text += "; no preset written: once it answers, run the restore again";
    } else {
        // With 7 and 9 written and 10 left, the text reads "restored: 7 (Custom1), 9 (Custom3);
        // not written: 10 (Custom4)" and the command it suggests ends in `--presets 10`. With
        // nothing left over, what failed was the return to the starting preset.
        if (!stop.written.empty())
            text += "; restored: " + presetsText(stop.written);
        if (!stop.notWritten.empty())
            text += "; not written: " + presetsText(stop.notWritten) + "; " +
                    againText(transfer.backupPath, stop.notWritten);
        else
            text += "; every chosen preset was written, only the way back to preset " + presetText(stop.startPreset) +
                    " did not end";
    }
    // The rest concerns edits that were in no saved preset; when they were not lost the message is
    // complete here.
    if (!stop.workingSoundLost)
        return text;
    text += "; the working sound of preset " + presetText(stop.startPreset) + " (unsaved edits included) ";
    if (transfer.snapshot)
        return text + "is kept in the snapshot " + *transfer.snapshot + ": the panel's File > History puts it back";
    // "no snapshot" stands in when the transfer gave neither a file nor a reason.
    return text + "could not be kept: " + transfer.snapshotProblem.value_or("no snapshot");
}

std::string panelDataFolder() {
    // Uses the same organisation and application names as the settings, which puts the folder
    // where the panel looks too.
    return dsp_panel::snapshot_file::dataFolderOf(settings::organisation(), settings::application()).toStdString();
}

std::string unfinishedRestoreText(const backup::RestoreMarker& marker) {
    // Without the backup's name the marker cannot say what to restore from, so the advice stays
    // general.
    if (marker.backupName.empty())
        return "a restore of the device did not end: its presets may be half restored; run the restore again";
    std::string text = "the restore of " + marker.backupName + " begun " + marker.started +
                       " did not end: the device may be on another preset than " + presetText(marker.startPreset);
    const std::vector<int> left = backup::presetsLeft(marker);
    if (!marker.written.empty())
        text += "; restored: " + presetsText(marker.written);
    // "perhaps", because the marker tells what was recorded as written, not what reached the
    // device after that.
    if (!left.empty())
        text += "; perhaps not written: " + presetsText(left) + "; run the restore again with --presets " +
                presetArgument(left);
    return text + "; the sound before it is kept as a snapshot (the panel's File > History)";
}

void tellUnfinishedRestore(std::ostream& err) {
    if (const auto marker = backup::takeRestoreMarker(panelDataFolder()))
        err << "z83ctl: " << unfinishedRestoreText(*marker) << "\n";
}

}  // namespace z83::cli
