#include "backup/PresetTransfer.h"

#include <algorithm>
#include <map>

namespace dsp_panel::device_backup {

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
    return hooks_.cancelled && hooks_.cancelled();
}

void PresetTransfer::report(Progress::Step step, int preset, int done, int total) const {
    if (hooks_.progress)
        hooks_.progress(Progress{step, preset, done, total});
}

// Only the registers that differ: the device holds `from` now, as its last download said.
void PresetTransfer::writeDifferences(const PresetSound& from, const PresetSound& to) {
    for (std::size_t b = 0; b < to.bands.size(); ++b) {
        if (from.bands[b] != to.bands[b])
            device_.writeBand(static_cast<int>(b), to.bands[b]);
    }
    if (from.bypassed != to.bypassed)
        device_.writeBypass(to.bypassed);
    for (std::size_t r = 0; r < to.dynamics.size(); ++r) {
        if (from.dynamics[r] != to.dynamics[r])
            device_.writeDynamics(static_cast<int>(r) + 1, to.dynamics[r]);
    }
}

PresetOutcome PresetTransfer::writePreset(int preset, const PresetSound& wanted, std::string_view wantedName) {
    writeDifferences(device_.select(preset), wanted);
    device_.save(preset);
    // Switching to it again loads what the device stored.
    const PresetSound stored = device_.select(preset);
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
    writeDifferences(known ? device_.select(start.preset) : device_.current().sound, start.sound);
    DeviceSnapshot end = device_.current();
    // The transfer never writes the volume; a device whose switch moves it gets it back.
    if (end.volume != start.volume) {
        device_.writeVolume(start.volume);
        end = device_.current();
    }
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
    const DeviceSnapshot start = device_.current();
    BackupResult result;
    result.backup.activePreset = start.preset;
    result.backup.volume = start.volume;
    for (int preset = kFirstUserPreset; preset <= kLastUserPreset; ++preset) {
        const int done = preset - kFirstUserPreset;
        if (cancelled()) {
            result.ending = Ending::Cancelled;
            break;
        }
        report(Progress::Step::Reading, preset, done, kUserPresetCount);
        const PresetSound sound = device_.select(preset);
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
    result.putBack = putBack(start);
    return result;
}

RestoreResult PresetTransfer::restore(const Backup& backup, const std::vector<int>& presets,
                                      const ConfirmChanges& confirm) {
    return restoreChosen(backup, presets, [&confirm](const std::vector<PresetChange>& changes) {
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
    const DeviceSnapshot start = device_.current();
    RestoreResult result;
    std::map<int, PresetSound> before;
    const int total = static_cast<int>(presets.size());
    for (int i = 0; i < total && result.ending == Ending::Done; ++i) {
        if (cancelled()) {
            result.ending = Ending::Cancelled;
            break;
        }
        report(Progress::Step::Reading, presets[static_cast<std::size_t>(i)], i, total);
        before[presets[static_cast<std::size_t>(i)]] = device_.select(presets[static_cast<std::size_t>(i)]);
    }
    if (result.ending == Ending::Done && cancelled())
        result.ending = Ending::Cancelled;
    std::vector<int> chosen;
    if (result.ending == Ending::Done) {
        for (const int preset : presets) {
            if (before.at(preset) != backup.preset(preset))
                result.changes.push_back(changeOf(preset, before.at(preset), backup.preset(preset)));
        }
        if (!result.changes.empty()) {
            if (choose)
                chosen = choose(result.changes);
            std::erase_if(chosen, [&](int preset) {
                return std::none_of(result.changes.begin(), result.changes.end(),
                                    [preset](const PresetChange& change) { return change.preset == preset; });
            });
            if (chosen.empty())
                result.ending = Ending::Declined;
        }
    }
    std::vector<int> written;
    if (result.ending == Ending::Done) {
        const int changing = static_cast<int>(chosen.size());
        for (const int preset : presets) {
            if (before.at(preset) == backup.preset(preset)) {
                result.presets.push_back({preset, PresetOutcome::Status::Unchanged, {}});
                continue;
            }
            if (std::find(chosen.begin(), chosen.end(), preset) == chosen.end())
                continue;
            if (cancelled()) {
                result.ending = Ending::Cancelled;
                break;
            }
            report(Progress::Step::Writing, preset, static_cast<int>(written.size()), changing);
            written.push_back(preset);
            result.presets.push_back(writePreset(preset, backup.preset(preset), "file"));
        }
        if (result.ending == Ending::Done && cancelled())
            result.ending = Ending::Cancelled;
        if (result.ending == Ending::Done)
            report(Progress::Step::Writing, presets.empty() ? 0 : presets.back(), changing, changing);
    }
    if (result.ending == Ending::Cancelled) {
        // Not cancellable: the device goes back to what it held before the restore.
        for (std::size_t i = 0; i < written.size(); ++i) {
            report(Progress::Step::RollingBack, written[i], static_cast<int>(i), static_cast<int>(written.size()));
            result.rolledBack.push_back(writePreset(written[i], before.at(written[i]), "before"));
        }
    }
    result.putBack = putBack(start);
    return result;
}

}  // namespace dsp_panel::device_backup
