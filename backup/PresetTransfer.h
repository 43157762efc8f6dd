#pragma once

#include <exception>
#include <functional>
#include <optional>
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
    // The whole transfer's share done, 0 to 1: never less than in the report before, across every step.
    double fraction = 0.0;
};

struct TransferHooks {
    // Asked between steps; true ends the transfer there, and it puts back what it changed.
    std::function<bool()> cancelled;
    std::function<void(const Progress&)> progress;
    // Told after each save of a restore: the presets that hold the file's sound now (a marker keeps them).
    std::function<void(const std::vector<int>& written)> saved = nullptr;
};

enum class Ending {
    Done,
    Cancelled,    // the cancel hook said so: what was changed is put back
    Declined,     // the restore's confirmation said no: nothing was written
    Refused,      // the device holds values its tables do not have (a backup only)
    Interrupted,  // the device failed halfway (stopped answering): nothing was put back
};

// Where a transfer that the device stopped halfway left it, as far as the transfer saw.
struct Interruption {
    // What the device threw.
    std::exception_ptr cause;
    // The preset the device was last seen on (the one the transfer found, or the last switch that was done).
    int preset = -1;
    // A switch asked for and not seen done: the device is on this preset or on `preset`.
    std::optional<int> switchingTo;
    // The preset the device was on when the transfer began, and whether its working sound (unsaved edits
    // included) may be gone from the device: a switch away from it was asked for and it was not written back.
    int startPreset = -1;
    bool workingSoundLost = false;
    // A restore: the presets that hold the file's sound now (saved), and the chosen ones not written yet.
    std::vector<int> written;
    std::vector<int> notWritten;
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
    std::optional<Interruption> interruption;  // when Interrupted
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
    std::optional<Interruption> interruption;  // when Interrupted
};

// Sees what a restore will change before anything is written; false writes nothing.
using ConfirmChanges = std::function<bool(const std::vector<PresetChange>&)>;
// Sees the same and picks the presets to write among them; none writes nothing.
using ChooseChanges = std::function<std::vector<int>(const std::vector<PresetChange>&)>;

class PresetTransfer {
public:
    explicit PresetTransfer(PresetDevice& device, TransferHooks hooks = {});

    // Reads user presets 7 to 16, then goes back to the active preset and its working sound. A device that
    // fails before the transfer changed anything throws; one that fails later ends it as Interrupted.
    BackupResult backup();
    // Writes the chosen user presets of `backup` that differ from the device, saves, reads each back
    // and compares; then goes back to the active preset and its working sound. A cancel after a
    // preset was saved writes the presets saved so far back as they were.
    RestoreResult restore(const Backup& backup, const std::vector<int>& presets, const ConfirmChanges& confirm);
    // The same, writing only the differing presets that `choose` picks; the others are left as they are and
    // have no outcome.
    RestoreResult restoreChosen(const Backup& backup, const std::vector<int>& presets, const ChooseChanges& choose);

private:
    // What the transfer has done to the device so far, for an interruption.
    struct Trail {
        bool touched = false;
        int preset = -1;
        std::optional<int> switchingTo;
        int startPreset = -1;
        bool workingSoundLost = false;
        std::vector<int> written;
        std::vector<int> notWritten;
    };

    bool cancelled() const;
    void report(Progress::Step step, int preset, int done, int total) const;
    // The steps left to the end, among which the rest of the progress bar is shared.
    void planSteps(int steps);
    void stepDone();
    DeviceSnapshot begin();
    PresetSound select(int preset);
    void writeDifferences(const PresetSound& from, const PresetSound& to);
    PresetOutcome writePreset(int preset, const PresetSound& wanted, std::string_view wantedName);
    PutBack putBack(const DeviceSnapshot& start);
    // The interruption for the exception being handled; rethrows it when the device was not touched yet.
    Interruption interrupted() const;

    PresetDevice& device_;
    TransferHooks hooks_;
    double fraction_ = 0.0;
    int stepsLeft_ = 0;
    Trail trail_;
};

// The change a restore makes to a preset that holds `now` and is to hold `wanted`.
PresetChange changeOf(int preset, const PresetSound& now, const PresetSound& wanted);

}  // namespace dsp_panel::device_backup
