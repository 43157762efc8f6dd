#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backup/DeviceBackup.h"

// Backing up and restoring the user presets on the device, step by step: switch, download, write,
// save, read back, compare, and put the device back as it was. z83ctl drives it over its session;
// the panel can drive it over its own requests.
namespace dsp_panel::device_backup {

// The active preset, the working sound (what the registers hold now, saved or not) and the volume.
struct DeviceSnapshot {
    int preset = 0;
    PresetSound sound;
    int volume = 0;
    bool operator==(const DeviceSnapshot&) const = default;
};

// The device as a transfer drives it. select, save and current return once the device has done
// them and every write asked for before; writes may be queued. A device that fails (does not answer,
// does not switch) throws, and the transfer stops there.
class PresetDevice {
public:
    virtual ~PresetDevice() = default;

    // Downloads the active preset, the working sound and the volume.
    virtual DeviceSnapshot current() = 0;
    // Switches to `preset`; returns the sound the switch loaded.
    virtual PresetSound select(int preset) = 0;
    virtual void writeBand(int index, const BandRegisters& band) = 0;
    virtual void writeBypass(bool bypassed) = 0;
    virtual void writeVolume(int volume) = 0;
    // `reg` is the extension register, 1 to 12.
    virtual void writeDynamics(int reg, int value) = 0;
    // Saves the working sound to user preset `preset`.
    virtual void save(int preset) = 0;
};

struct Progress {
    enum class Step { Reading, Writing, RollingBack, PuttingBack };
    Step step;
    int preset;
    int done;   // presets of this step done so far
    int total;  // presets this step goes over
};

struct TransferHooks {
    // Asked between steps; true ends the transfer there, and it puts back what it changed.
    std::function<bool()> cancelled;
    std::function<void(const Progress&)> progress;
};

enum class Ending {
    Done,
    Cancelled,  // the cancel hook said so: what was changed is put back
    Declined,   // the restore's confirmation said no: nothing was written
    Refused,    // the device holds values its tables do not have (a backup only)
};

// Whether the device ended as the transfer found it: active preset, volume and every register.
struct PutBack {
    bool asItWas = false;
    std::vector<std::string> differences;
};

struct BackupResult {
    Ending ending = Ending::Done;
    Backup backup;  // when Done; the caller dates it
    std::string refusal;
    PutBack putBack;
};

// What a restore will change on one preset, found before anything is written.
struct PresetChange {
    int preset = 0;
    int bands = 0;  // bands that differ
    bool bypass = false;
    int dynamics = 0;  // dynamics registers that differ
    bool operator==(const PresetChange&) const = default;
};

struct PresetOutcome {
    enum class Status { Unchanged, Verified, Differs };
    int preset = 0;
    Status status = Status::Unchanged;
    // When Differs: what the device read back differently from what was written.
    std::vector<std::string> differences;
};

struct RestoreResult {
    Ending ending = Ending::Done;
    std::vector<PresetChange> changes;
    // One for each chosen preset that was looked at, in the order given.
    std::vector<PresetOutcome> presets;
    // After a cancel: the presets written before it, written back as they were.
    std::vector<PresetOutcome> rolledBack;
    PutBack putBack;
};

// Sees what a restore will change before anything is written; false writes nothing.
using ConfirmChanges = std::function<bool(const std::vector<PresetChange>&)>;
// Sees the same and picks the presets to write among them; none writes nothing.
using ChooseChanges = std::function<std::vector<int>(const std::vector<PresetChange>&)>;

class PresetTransfer {
public:
    explicit PresetTransfer(PresetDevice& device, TransferHooks hooks = {});

    // Reads user presets 7 to 16, then goes back to the active preset and its working sound.
    BackupResult backup();
    // Writes the chosen user presets of `backup` that differ from the device, saves, reads each back
    // and compares; then goes back to the active preset and its working sound. A cancel after a
    // preset was saved writes the presets saved so far back as they were.
    RestoreResult restore(const Backup& backup, const std::vector<int>& presets, const ConfirmChanges& confirm);
    // The same, writing only the differing presets that `choose` picks; the others are left as they are and
    // have no outcome.
    RestoreResult restoreChosen(const Backup& backup, const std::vector<int>& presets, const ChooseChanges& choose);

private:
    bool cancelled() const;
    void report(Progress::Step step, int preset, int done, int total) const;
    void writeDifferences(const PresetSound& from, const PresetSound& to);
    PresetOutcome writePreset(int preset, const PresetSound& wanted, std::string_view wantedName);
    PutBack putBack(const DeviceSnapshot& start);

    PresetDevice& device_;
    TransferHooks hooks_;
};

// The change a restore makes to a preset that holds `now` and is to hold `wanted`.
PresetChange changeOf(int preset, const PresetSound& now, const PresetSound& wanted);

}  // namespace dsp_panel::device_backup
