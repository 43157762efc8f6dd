/*
 * Reads the device's user presets into a Backup and writes chosen ones back from it. A preset is
 * read by switching to it, which replaces the working sound, so both runs take a snapshot in
 * begin() and finish with putBack(). A restore reads the presets, compares them with the backup,
 * asks, and then writes, saves and checks each chosen one; a cancel writes the earlier sounds
 * back. select(), writeDifferences() and writePreset() keep trail_ up to date, from which
 * interrupted() tells the caller how far a failed run got.
 */
#include "backup/PresetTransfer.h"

#include <algorithm>
#include <map>

namespace dsp_panel::device_backup {

namespace {

// How a restore's comparison names the sound it writes from the file.
constexpr std::string_view kFileSoundName = "file";

}  // namespace

PresetChange changeOf(int preset, const PresetSound& now, const PresetSound& wanted) {
    PresetChange change;
    change.preset = preset;
    change.bands = differingBands(now, wanted);
    change.bypass = now.bypassed != wanted.bypassed;
    for (std::size_t r = 0; r < now.dynamics.size(); ++r)
        change.dynamics += now.dynamics[r] != wanted.dynamics[r] ? 1 : 0;
    return change;
}

PresetTransfer::PresetTransfer(PresetDevice& device, TransferHooks hooks) : device_(device), hooks_(std::move(hooks)) {}

bool PresetTransfer::cancelled() const {
    // Without a hook a run cannot be cancelled. The hook is asked anew on each call, so two calls
    // in a row may differ.
    return hooks_.cancelled && hooks_.cancelled();
}

void PresetTransfer::report(Progress::Step step, int preset, int done, int total) const {
    if (hooks_.progress)
        hooks_.progress(Progress{step, preset, done, total, fraction_});
}

// A step's share is what is left of the bar divided by the steps left, so a plan that changes on the way (a
// restore learns how many presets it writes, a cancel adds the writing back) never moves the bar back.
void PresetTransfer::planSteps(int steps) {
    stepsLeft_ = std::max(steps, 1);
}

void PresetTransfer::stepDone() {
    if (stepsLeft_ <= 0)
        return;
    // With four steps planned, the first adds 1/4 and the next a third of the remaining 3/4, which
    // is 1/4 again; the last step planned takes the bar to 1. Calls beyond the plan return above
    // and leave it there.
    fraction_ += (1.0 - fraction_) / stepsLeft_;
    --stepsLeft_;
}

// Clears what an earlier run left behind. Both runs call this outside their try block, so a device
// that fails here throws straight to whoever started the run.
DeviceSnapshot PresetTransfer::begin() {
    trail_ = {};
    fraction_ = 0.0;
    stepsLeft_ = 0;
    const DeviceSnapshot start = device_.current();
    trail_.preset = start.preset;
    trail_.startPreset = start.preset;
    return start;
}

// Every switch loads a stored sound over the working one.
PresetSound PresetTransfer::select(int preset) {
    // Set before the device is asked: if select() throws, the trail says that the working sound
    // may be gone and names in switchingTo the preset the device was on its way to. The preset
    // itself is recorded only after the switch has succeeded.
    trail_.touched = true;
    trail_.workingSoundLost = true;
    trail_.switchingTo = preset;
    PresetSound sound = device_.select(preset);
    trail_.preset = preset;
    trail_.switchingTo.reset();
    return sound;
}

// Must be called inside a catch block, because it rethrows or captures the exception being
// handled; a bare throw with none would end the program.
Interruption PresetTransfer::interrupted() const {
    // Nothing changed yet: the failure is the device's alone, and the caller hears it as such.
    if (!trail_.touched)
        throw;
    return {std::current_exception(), trail_.preset,  trail_.switchingTo, trail_.startPreset,
            trail_.workingSoundLost,  trail_.written, trail_.notWritten};
}

// Only the registers that differ: the device holds `from` now, as its last download said.
void PresetTransfer::writeDifferences(const PresetSound& from, const PresetSound& to) {
    trail_.touched = true;
    for (std::size_t b = 0; b < to.bands.size(); ++b) {
        if (from.bands[b] != to.bands[b])
            device_.writeBand(static_cast<int>(b), to.bands[b]);
    }
    if (from.bypassed != to.bypassed)
        device_.writeBypass(to.bypassed);
    for (std::size_t r = 0; r < to.dynamics.size(); ++r) {
        // dynamics[0] belongs to extension register 1, as register 0 is the volume, hence the + 1.
        if (from.dynamics[r] != to.dynamics[r])
            device_.writeDynamics(static_cast<int>(r) + 1, to.dynamics[r]);
    }
}

// Switches, writes, saves, then switches again to read back what was stored; a mismatch gives
// Differs and does not stop the run. `wantedName` is a label in the texts and also the mark of
// direction: "file" adds the preset to trail_.written, any other name takes it off. The lists
// change after save() returns, so if it throws, the preset still counts as it did before.
PresetOutcome PresetTransfer::writePreset(int preset, const PresetSound& wanted, std::string_view wantedName) {
    writeDifferences(select(preset), wanted);
    device_.save(preset);
    // Saved, the preset holds the file's sound, or (written back) its own again.
    if (wantedName == kFileSoundName) {
        trail_.written.push_back(preset);
        std::erase(trail_.notWritten, preset);
    } else {
        std::erase(trail_.written, preset);
    }
    if (hooks_.saved)
        hooks_.saved(trail_.written);
    // Switching to it again loads what the device stored.
    const PresetSound stored = select(preset);
    PresetOutcome outcome;
    outcome.preset = preset;
    outcome.differences = differences(stored, wanted, wantedName);
    outcome.status = outcome.differences.empty() ? PresetOutcome::Status::Verified : PresetOutcome::Status::Differs;
    return outcome;
}

PutBack PresetTransfer::putBack(const DeviceSnapshot& start) {
    report(Progress::Step::PuttingBack, start.preset, 0, 1);
    // A preset number the device cannot switch to is left as it is; the working sound is still put back.
    const bool known = start.preset >= 0 && start.preset < kPresetCount;
    writeDifferences(known ? select(start.preset) : device_.current().sound, start.sound);
    DeviceSnapshot end = device_.current();
    // Cleared only now, so a failure in the writes or in the download above still reports the
    // working sound as lost.
    trail_.workingSoundLost = false;
    // The transfer never writes the volume; a device whose switch moves it gets it back.
    if (end.volume != start.volume) {
        device_.writeVolume(start.volume);
        end = device_.current();
    }
    stepDone();
    report(Progress::Step::PuttingBack, start.preset, 1, 1);
    PutBack result;
    result.asItWas = end == start;
    if (end.preset != start.preset)
        result.differences.push_back("active preset " + std::to_string(end.preset) + ", before " +
                                     std::to_string(start.preset));
    if (end.volume != start.volume)
        result.differences.push_back("volume " + volumeText(end.volume) + ", before " + volumeText(start.volume));
    for (auto& difference : differences(end.sound, start.sound, "before"))
        result.differences.push_back(std::move(difference));
    return result;
}

BackupResult PresetTransfer::backup() {
    const DeviceSnapshot start = begin();
    // The date stays empty here, and readBackup() refuses a file without a well-formed one.
    BackupResult result;
    result.backup.activePreset = start.preset;
    result.backup.volume = start.volume;
    // Each preset read, and the way back.
    planSteps(kUserPresetCount + 1);
    try {
        for (int preset = kFirstUserPreset; preset <= kLastUserPreset; ++preset) {
            const int done = preset - kFirstUserPreset;
            if (cancelled()) {
                result.ending = Ending::Cancelled;
                break;
            }
            report(Progress::Step::Reading, preset, done, kUserPresetCount);
            const PresetSound sound = select(preset);
            stepDone();
            // The reader refuses such a value, so a backup holding it could not be read back.
            if (const auto value = outOfRange(sound)) {
                result.ending = Ending::Refused;
                result.refusal = "preset " + std::to_string(preset) + " (" + presetName(preset) +
                                 ") holds a value the device's tables do not have: " + *value;
                break;
            }
            result.backup.preset(preset) = sound;
        }
        if (result.ending == Ending::Done && cancelled())
            result.ending = Ending::Cancelled;
        if (result.ending == Ending::Done)
            report(Progress::Step::Reading, kLastUserPreset, kUserPresetCount, kUserPresetCount);
        planSteps(1);
        result.putBack = putBack(start);
    } catch (...) {
        // If the device has not been touched yet, interrupted() rethrows and this result is
        // discarded.
        result.ending = Ending::Interrupted;
        result.interruption = interrupted();
    }
    return result;
}

RestoreResult PresetTransfer::restore(const Backup& backup, const std::vector<int>& presets,
                                      const ConfirmChanges& confirm) {
    return restoreChosen(backup, presets, [&confirm](const std::vector<PresetChange>& changes) {
        // All or nothing: a yes chooses each changed preset. A no, or a missing hook, gives an
        // empty list, which restoreChosen() turns into Declined.
        std::vector<int> all;
        if (confirm && confirm(changes)) {
            for (const auto& change : changes)
                all.push_back(change.preset);
        }
        return all;
    });
}

RestoreResult PresetTransfer::restoreChosen(const Backup& backup, const std::vector<int>& presets,
                                            const ChooseChanges& choose) {
    const DeviceSnapshot start = begin();
    RestoreResult result;
    std::map<int, PresetSound> before;
    const int total = static_cast<int>(presets.size());
    // Each preset read, each written at most, and the way back; the writes are known after the comparison.
    planSteps(2 * total + 1);
    std::vector<int> written;
    try {
        for (int i = 0; i < total && result.ending == Ending::Done; ++i) {
            if (cancelled()) {
                result.ending = Ending::Cancelled;
                break;
            }
            const int preset = presets[static_cast<std::size_t>(i)];
            report(Progress::Step::Reading, preset, i, total);
            before[preset] = select(preset);
            stepDone();
        }
        if (result.ending == Ending::Done && cancelled())
            result.ending = Ending::Cancelled;
        std::vector<int> chosen;
        if (result.ending == Ending::Done) {
            for (const int preset : presets) {
                // A number outside 7 to 16 in `presets` makes backup.preset() throw here, after
                // the reading but before any preset is written.
                if (before.at(preset) != backup.preset(preset))
                    result.changes.push_back(changeOf(preset, before.at(preset), backup.preset(preset)));
            }
            if (!result.changes.empty()) {
                if (choose)
                    chosen = choose(result.changes);
                // Drops numbers that are not among the changes, so the choice cannot add a preset
                // that was not read.
                std::erase_if(chosen, [&](int preset) {
                    return std::none_of(result.changes.begin(), result.changes.end(),
                                        [preset](const PresetChange& change) { return change.preset == preset; });
                });
                if (chosen.empty())
                    result.ending = Ending::Declined;
            }
        }
        if (result.ending == Ending::Done) {
            const int changing = static_cast<int>(chosen.size());
            // Once three presets are read, 3/7 of the bar is filled. If one is to be written, the
            // remaining 4/7 is shared by two steps, 2/7 each.
            planSteps(changing + 1);
            trail_.notWritten = chosen;
            // Follows the order of `presets`, not of the choice. A preset that differs but was not
            // chosen gets no outcome.
            for (const int preset : presets) {
                if (before.at(preset) == backup.preset(preset)) {
                    result.presets.push_back({preset, PresetOutcome::Status::Unchanged, {}});
                    continue;
                }
                if (std::find(chosen.begin(), chosen.end(), preset) == chosen.end())
                    continue;
                // Asked between presets only, so a cancel leaves none written but not saved.
                if (cancelled()) {
                    result.ending = Ending::Cancelled;
                    break;
                }
                report(Progress::Step::Writing, preset, static_cast<int>(written.size()), changing);
                written.push_back(preset);
                result.presets.push_back(writePreset(preset, backup.preset(preset), kFileSoundName));
                stepDone();
            }
            // A cancel that comes during the last write still undoes them all.
            if (result.ending == Ending::Done && cancelled())
                result.ending = Ending::Cancelled;
            if (result.ending == Ending::Done)
                report(Progress::Step::Writing, presets.empty() ? 0 : presets.back(), changing, changing);
        }
        if (result.ending == Ending::Cancelled) {
            planSteps(static_cast<int>(written.size()) + 1);
            // Not cancellable: the device goes back to what it held before the restore.
            for (std::size_t i = 0; i < written.size(); ++i) {
                report(Progress::Step::RollingBack, written[i], static_cast<int>(i), static_cast<int>(written.size()));
                result.rolledBack.push_back(writePreset(written[i], before.at(written[i]), "before"));
                stepDone();
            }
        }
        // Reached after Done, Declined and Cancelled alike, since reading a preset has already
        // replaced the working sound.
        planSteps(1);
        result.putBack = putBack(start);
    } catch (...) {
        result.ending = Ending::Interrupted;
        result.interruption = interrupted();
    }
    return result;
}

}  // namespace dsp_panel::device_backup
