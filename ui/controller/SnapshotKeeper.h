#pragma once

#include "ui/controller/BaseController.h"
#include "ui/controller/SoundState.h"
#include "ui/sounds/SnapshotStore.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace dsp_panel {

class ControllerRegistry;
class EditHistory;

// Keeps the user's sound before the panel overwrites it: on every connect (once the device's sound is in),
// before every save to a user preset (with the sound that preset held, when the panel saw it), before every
// import and before a restore of a backup. Each snapshot goes to the store, which writes it off this thread.
// Registered after the editing history, whose downloads and saves it follows; it adds no device traffic.
class SnapshotKeeper : public BaseController {
public:
    // The wall clock the snapshots are dated by (tests set their own).
    using Clock = std::function<QDateTime()>;

    SnapshotKeeper(ControllerRegistry& registry, std::shared_ptr<SnapshotStore> store, Clock clock = {});
    ~SnapshotKeeper() override;

    // Starts following the editing history; it must be registered before this one.
    void onInit() override;

    SnapshotStore& store() { return *store_; }

    // Keeps the device's sound now, before the backup file `fileName` is restored onto the device. The
    // restore calls this first, through registry.find<SnapshotKeeper>().
    void takeBeforeRestore(const QString& fileName);
    // The working sound a backup to `fileName` switched away from, kept when the backup stopped before it was put
    // back: the panel's sound is the device's as the backup began (its edits were sent first).
    void takeBeforeBackup(const QString& fileName);
    // Keeps the device's sound now, before the file `fileName` is imported.
    void takeBeforeImport(const QString& fileName);

    // The sound the panel last saw on `preset` while it was unmodified: right after a switch to it had
    // loaded, or as it was saved there. Nothing when the panel has not seen it since it started.
    std::optional<SoundState> lastSeen(int preset) const;

    // Puts `sound`, kept on `preset`, on the device as one step of the editing history: on another preset
    // than the active one it switches there first (Undo brings back the preset and the sound before it).
    // False, and nothing changes, while edits are refused (no link, a download arriving).
    bool restore(int preset, const SoundState& sound);

    // The host wrote user preset `preset` (a restore of a backup): it now holds `stored`, or values the
    // panel does not know. The next save's snapshot says what the preset held from this.
    void presetStored(int preset, std::optional<SoundState> stored);

    static sound_snapshot::Sound toSnapshotSound(const SoundState& sound);
    static SoundState fromSnapshotSound(const sound_snapshot::Sound& sound);

private:
    // `overwritten` is written for a save only: the preset's sound, or nothing when it is not known.
    void take(sound_snapshot::Trigger trigger, int preset, const SoundState& sound, const QString& subject = {},
              const std::optional<SoundState>& overwritten = std::nullopt);
    int activePreset() const;

    ControllerRegistry& registry_;
    EditHistory* history_ = nullptr;  // followed since onInit
    std::shared_ptr<SnapshotStore> store_;
    Clock clock_;
    std::map<int, SoundState> seen_;
};

}  // namespace dsp_panel
