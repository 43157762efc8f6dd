/*
 * Saves the device's user presets to a file and writes such a file back. Each command works in two
 * stages: it checks its arguments and files at once, then returns a Plan with a function that does
 * the device work when it is given a target. That function records the device's state before
 * PresetTransfer starts, since a stopped transfer can lose the working sound and a snapshot is
 * then made from that record. An interrupted transfer leaves with kExitLeftHalfway; the other
 * endings first report whether the device is back as it was, then throw or return normally.
 */
#include "cli/BackupCommands.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

#include <QDateTime>
#include <QDir>

#include <unistd.h>

#include "backup/DeviceBackup.h"
#include "backup/PresetTransfer.h"
#include "backup/RestoreMarker.h"
#include "cli/Interrupt.h"
#include "cli/NumberArguments.h"
#include "cli/PanelState.h"
#include "cli/RegularFiles.h"
#include "cli/StateReport.h"
#include "cli/TransferStop.h"
#include "host/link/SettingsKeys.h"
#include "host/transfer/LinkPresetDevice.h"
#include "ui/sounds/SnapshotFile.h"
#include "ui/sounds/SoundSnapshot.h"
#include "ui/util/RegularFile.h"

namespace z83::cli {

namespace {

namespace backup = dsp_panel::device_backup;

// Keeps the device's sound as the panel's snapshot ("before restore of FILE", "before backup to FILE"), in the
// panel's snapshot folder, so File > History can bring it back; written as the panel writes its own. The panel
// prunes the folder on its next snapshot.
struct KeptSnapshot {
    // The snapshot's path when it was written; after a problem, the folder alone, which restore
    // names in its message.
    std::string file;
    std::optional<std::string> problem;  // why it could not be written
};
KeptSnapshot keepSnapshot(const DeviceState& state, dsp_panel::sound_snapshot::Trigger trigger,
                          const std::string& backupPath) {
    namespace snapshots = dsp_panel::sound_snapshot;
    snapshots::Snapshot snapshot;
    snapshot.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    snapshot.trigger = trigger;
    // -1 stands for a preset the device's state does not tell.
    snapshot.preset = state.preset.value_or(-1);
    snapshot.subject = std::filesystem::path(backupPath).filename().string();
    snapshot.sound = panelSound(state);
    const QDir folder(dsp_panel::snapshot_file::folderOf(settings::organisation(), settings::application()));
    QString fileName;
    if (const auto failure = dsp_panel::snapshot_file::write(folder.path(), snapshot, fileName))
        return {folder.path().toStdString(), folder.path().toStdString() + ": " + failure->toStdString()};
    return {folder.filePath(fileName).toStdString(), std::nullopt};
}

// The working sound a stopped transfer switched away from: in the snapshot kept before, or in one kept now.
void keepWorkingSound(StoppedTransfer& stopped, std::optional<std::string>& keptBefore, const DeviceState& state,
                      dsp_panel::sound_snapshot::Trigger trigger) {
    // An earlier snapshot is reused, since it was made from the same state. A new one is made from
    // `state`, read before the transfer, because the device itself no longer has that sound.
    if (!keptBefore) {
        KeptSnapshot kept = keepSnapshot(state, trigger, stopped.backupPath);
        if (kept.problem) {
            stopped.snapshotProblem = std::move(kept.problem);
            return;
        }
        keptBefore = std::move(kept.file);
    }
    stopped.snapshot = keptBefore;
}

// Backup and restore switch presets and read them back on a link of their own: through the panel they
// would fight it over the device, so they need the port the panel holds.
DeviceSession& portOf(CommandTarget& target, const std::string& command) {
    if (DeviceSession* session = target.session())
        return *session;
    throw CommandFailure{kExitPortBusy, command + " needs the port, and the panel holds it: quit the panel first"};
}

// What the transfer is doing, on standard error when a person watches it.
backup::TransferHooks transferHooks() {
    backup::TransferHooks hooks;
    // Both callers hold an InterruptGuard for as long as the transfer can ask this.
    hooks.cancelled = [] { return interrupted(); };
    if (isatty(STDERR_FILENO)) {
        hooks.progress = [](const backup::Progress& progress) {
            // Indexed by the step's number, so the order follows the enum's, and a step added
            // there needs its verb here or the index runs past the end.
            static constexpr std::array<const char*, 4> verbs{"reading", "writing", "writing back", "back to"};
            if (progress.done < progress.total)
                std::cerr << verbs[static_cast<std::size_t>(progress.step)] << " preset " << presetText(progress.preset)
                          << "\n";
        };
    }
    return hooks;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The end of every transfer: the device where it was, or what differs.
void reportPutBack(const backup::PutBack& putBack, int preset, std::ostream& out) {
    // Throws when the device differs, so what a caller does after this call happens only with the
    // device back as it was, and kExitDiffers takes the place of the exit code the caller was
    // about to give.
    if (!putBack.asItWas)
        throw CommandFailure{kExitDiffers, "the device did not end as it started: " + joined(putBack.differences)};
    out << "back on preset " << presetText(preset) << " with its working sound, as before\n";
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

Plan backupCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    if (args.size() != 2)
        throw BadArgument{"backup needs one FILE"};
    // Checked before the device is touched: a folder that cannot take the file fails first.
    const std::string path = args[1];
    if (auto refused = dsp_panel::regular_file::checkDestination(path))
        throw FileError{std::move(refused->message) + "; nothing written"};
    // The path is captured by copy because the function runs after this call has returned.
    return {[path](CommandTarget& target, std::ostream& out) {
        DeviceSession& session = portOf(target, "backup");
        InterruptGuard guard;
        // Has to come before the transfer: after the first switch the working sound can no longer
        // be read from the device.
        const DeviceState found = session.state();
        LinkPresetDevice device(session, true);
        backup::BackupResult result = backup::PresetTransfer(device, transferHooks()).backup();
        if (result.ending == backup::Ending::Interrupted) {
            StoppedTransfer stopped{false, path, {}, {}};
            // The device lost its working sound to the first switch: the snapshot is where it is now.
            std::optional<std::string> none;
            // A backup keeps no snapshot beforehand, so the empty `none` makes keepWorkingSound
            // write one from `found` now.
            if (result.interruption->workingSoundLost)
                keepWorkingSound(stopped, none, found, dsp_panel::sound_snapshot::Trigger::BeforeBackup);
            throw CommandFailure{kExitLeftHalfway, stoppedMessage(*result.interruption, stopped)};
        }
        if (result.ending == backup::Ending::Cancelled) {
            reportPutBack(result.putBack, result.backup.activePreset, out);
            throw CommandFailure{kExitCancelled, "backup cancelled: no file written"};
        }
        if (result.ending == backup::Ending::Refused) {
            reportPutBack(result.putBack, result.backup.activePreset, out);
            throw CommandFailure{kExitDiffers, result.refusal + "; no file written"};
        }
        result.backup.date = utcNow();
        const std::string text = backup::writeBackup(result.backup);
        // The file is written before the device is reported on, so a backup that was read in full
        // is kept even when reportPutBack throws.
        writeRegular(path, text);
        out << "saved presets 7-16 (Custom1-Custom10) to " << path << "\n";
        reportPutBack(result.putBack, result.backup.activePreset, out);
    }};
}

namespace {

std::string changeText(const backup::PresetChange& change) {
    std::string text = "preset " + presetText(change.preset) + ": " + std::to_string(change.bands) +
                       (change.bands == 1 ? " band differs" : " bands differ");
    if (change.bypass)
        text += ", bypass";
    if (change.dynamics > 0)
        text +=
            ", " + std::to_string(change.dynamics) + (change.dynamics == 1 ? " dynamics value" : " dynamics values");
    return text;
}

// `done` is the phrase for what was done to the preset, so one function serves the restored and
// the rolled-back ones: "restored, verified" or "written back as it was, verified".
std::string outcomeText(const backup::PresetOutcome& outcome, const char* done) {
    using Status = backup::PresetOutcome::Status;
    const std::string preset = "preset " + presetText(outcome.preset) + ": ";
    switch (outcome.status) {
    case Status::Unchanged:
        return preset + "already as in the backup";
    case Status::Verified:
        return preset + done + ", verified";
    case Status::Differs:
        return preset + done + ", differs: " + joined(outcome.differences);
    }
    return preset;
}

bool isYes(std::string answer) {
    // A blank answer is a no: the search finds nothing, npos erases the whole text, and in the
    // next line npos + 1 wraps to 0, which is a valid position in an empty string. " Yes\r" is
    // trimmed and lowered to "yes".
    answer.erase(0, answer.find_first_not_of(" \t\r"));
    answer.erase(answer.find_last_not_of(" \t\r") + 1);
    answer = lowercase(answer);
    return answer == "y" || answer == "yes";
}

}  // namespace

Plan restoreCommand(const CommandInput& input) {
    const Arguments& args = input.args;
    const Console& console = input.console;
    std::string path;
    std::vector<int> chosen;
    bool yes = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            yes = true;
        } else if (args[i] == "--presets") {
            if (i + 1 == args.size())
                throw BadArgument{"--presets needs a LIST, e.g. 7,9-11"};
            // The ++i takes the list along with its option, so the loop does not read it as the
            // FILE. A second --presets replaces the first list.
            chosen = userPresetList(args[++i]);
        } else if (args[i].starts_with("-")) {
            // Any other word with a leading dash lands here, so a file named that way has to be
            // given as ./-name.
            throw BadArgument{"unknown restore option '" + args[i] + "'"};
        } else if (path.empty()) {
            path = args[i];
        } else {
            throw BadArgument{"restore takes one FILE, '" + args[i] + "' is one too many"};
        }
    }
    if (path.empty())
        throw BadArgument{"restore needs a FILE"};
    if (!yes && !console.interactive)
        throw BadArgument{"restore asks before it writes, and standard input is not a terminal: add --yes"};
    if (chosen.empty()) {
        for (int preset = backup::kFirstUserPreset; preset <= backup::kLastUserPreset; ++preset)
            chosen.push_back(preset);
    }
    // The file is read and parsed before the Plan exists, so one that readBackup refuses never
    // reaches the device. The size limit bounds what is taken into memory.
    auto bytes = dsp_panel::regular_file::read(path, backup::kMaxFileBytes);
    if (auto* failure = std::get_if<dsp_panel::regular_file::Failure>(&bytes)) {
        if (failure->problem == dsp_panel::regular_file::Problem::TooLarge)
            throw FileError{path + ": " + backup::failureText({backup::ReadError::TooLarge, "larger than 1 MiB"})};
        throw FileError{std::move(failure->message)};
    }
    auto read = backup::readBackup(std::get<std::string>(bytes));
    if (const auto* failure = std::get_if<backup::ReadFailure>(&read))
        throw FileError{path + ": " + backup::failureText(*failure)};
    return {[file = std::get<backup::Backup>(std::move(read)), chosen, yes, console, path](CommandTarget& target,
                                                                                           std::ostream& out) {
        DeviceSession& session = portOf(target, "restore");
        InterruptGuard guard;
        // The device as the command found it, kept before anything is written.
        const DeviceState found = session.state();
        // While it writes, a marker says so: a restore killed halfway is told at the next start.
        backup::RestoreMarker marker{
            std::filesystem::path(path).filename().string(), utcNow(), found.preset.value_or(-1), {}, {}};
        // A marker that cannot be saved is only warned about; the restore goes on without it.
        const auto saveMarker = [&marker] {
            if (const auto failure = backup::saveRestoreMarker(panelDataFolder(), marker))
                std::cerr << "z83ctl: cannot keep the restore's marker: " << *failure << "\n";
        };
        std::optional<std::string> snapshotFile;
        out << "backup " << path << " of " << file.date << "\n";
        // The transfer calls this with the presets that differ, and the result decides whether
        // they are written. On a yes the snapshot is kept and the marker saved before it returns,
        // so both steps come ahead of the first write.
        const backup::ConfirmChanges confirm = [&](const std::vector<backup::PresetChange>& changes) {
            out << "will change:\n";
            for (const auto& change : changes)
                out << "  " << changeText(change) << "\n";
            bool go = yes;
            if (!go) {
                out << "write these presets to the device? [y/N] " << std::flush;
                const auto answer = console.readLine();
                // End of input, a Ctrl-C at the prompt and anything but y or yes count as no.
                go = answer && !interrupted() && isYes(*answer);
            }
            if (go) {
                // A failed snapshot throws, so confirm never gives its yes: without the snapshot
                // the sound found on the device could not be brought back later.
                KeptSnapshot kept = keepSnapshot(found, dsp_panel::sound_snapshot::Trigger::BeforeRestore, path);
                if (kept.problem)
                    throw FileError{"cannot keep a snapshot of the device in " + kept.file + "; nothing written"};
                out << "kept the device's sound as a snapshot: " << kept.file << "\n";
                snapshotFile = std::move(kept.file);
                // The marker names the presets about to change and not all those asked for: with
                // 7, 8 and 9 chosen and 8 already equal, it holds 7 and 9.
                marker.chosen.clear();
                for (const auto& change : changes)
                    marker.chosen.push_back(change.preset);
                saveMarker();
            }
            return go;
        };
        backup::TransferHooks hooks = transferHooks();
        hooks.saved = [&](const std::vector<int>& written) {
            // The list replaces the earlier one and is saved at once, so a process killed later
            // leaves a marker with the presets written up to then.
            marker.written = written;
            saveMarker();
        };
        LinkPresetDevice device(session, true);
        const auto result = backup::PresetTransfer(device, hooks).restore(file, chosen, confirm);
        // Leaves before the marker is removed, so it stays on disk to tell of the halfway restore.
        if (result.ending == backup::Ending::Interrupted) {
            StoppedTransfer stopped{true, path, {}, {}};
            if (result.interruption->workingSoundLost)
                keepWorkingSound(stopped, snapshotFile, found, dsp_panel::sound_snapshot::Trigger::BeforeRestore);
            throw CommandFailure{kExitLeftHalfway, stoppedMessage(*result.interruption, stopped)};
        }
        backup::removeRestoreMarker(panelDataFolder());
        if (result.ending == backup::Ending::Done && result.changes.empty())
            out << "every chosen preset is already as in the backup\n";
        for (const auto& outcome : result.presets) {
            // Unless the restore ran to its end, the unchanged presets are left out.
            if (outcome.status != backup::PresetOutcome::Status::Unchanged || result.ending == backup::Ending::Done)
                out << outcomeText(outcome, "restored") << "\n";
        }
        for (const auto& outcome : result.rolledBack)
            out << outcomeText(outcome, "written back as it was") << "\n";
        const int active = session.state().preset.value_or(-1);
        reportPutBack(result.putBack, active, out);
        if (result.ending == backup::Ending::Declined)
            throw CommandFailure{kExitCancelled, "nothing written"};
        if (result.ending == backup::Ending::Cancelled)
            throw CommandFailure{kExitCancelled, result.rolledBack.empty()
                                                     ? "restore cancelled before any preset was written"
                                                     : "restore cancelled: the presets restored so far were written "
                                                       "back as they were"};
        // A completed restore can still fail: one differing preset is enough for kExitDiffers,
        // after the outcomes have been printed.
        const auto differs = std::count_if(result.presets.begin(), result.presets.end(), [](const auto& outcome) {
            return outcome.status == backup::PresetOutcome::Status::Differs;
        });
        if (differs > 0)
            throw CommandFailure{kExitDiffers,
                                 std::to_string(differs) + " preset(s) read back differently from the backup"};
    }};
}

}  // namespace z83::cli
