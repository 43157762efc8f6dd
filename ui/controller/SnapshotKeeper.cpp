/*
 * Hands copies of the sound to the snapshot store at moments when it is about to be replaced, and
 * remembers the last known sound of each preset. Connects and saves arrive through two listeners
 * that onInit sets on the editing history; the takeBefore methods are called directly and capture
 * the controllers' current state. Both ways end in take, which builds the record. The map seen_
 * supplies what a save overwrites, and is kept up to date by switches, saves and presetStored.
 */
#include "ui/controller/SnapshotKeeper.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PresetsController.h"

#include <utility>

namespace dsp_panel {

// An empty clock is replaced by the system's UTC time, so take can call clock_ without checking
// it.
SnapshotKeeper::SnapshotKeeper(ControllerRegistry& registry, std::shared_ptr<SnapshotStore> store, Clock clock)
    : registry_(registry),
      store_(std::move(store)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); })) {}

// The listeners capture this object, so they must be removed before it goes, or the history could
// call into a destroyed keeper. history_ is still null if onInit did not run, and then there is
// nothing to remove.
SnapshotKeeper::~SnapshotKeeper() {
    // The history was registered before this keeper and goes after it.
    if (history_) {
        history_->setLoadListener({});
        history_->setSaveListener({});
    }
}

void SnapshotKeeper::onInit() {
    history_ = &registry_.get<EditHistory>();
    auto& history = *history_;
    history.setLoadListener([this](EditHistory::LoadKind kind, int preset, const SoundState& sound) {
        // A switch's download is the preset as the device stores it.
        if (kind == EditHistory::LoadKind::presetSwitch)
            seen_[preset] = sound;
        // A connect's sound may carry edits that were not saved to the preset, so it becomes a
        // snapshot but is not entered in seen_.
        if (kind == EditHistory::LoadKind::connect)
            take(sound_snapshot::Trigger::Connected, preset, sound);
    });
    history.setSaveListener([this](int preset, const SoundState& sound) {
        // lastSeen must be read before seen_ is updated, or the snapshot would name the new sound
        // as the overwritten one. If preset 7 held A and B is saved, the snapshot holds B with A
        // as overwritten; the next save there then finds B.
        take(sound_snapshot::Trigger::BeforeSave, preset, sound, {}, lastSeen(preset));
        seen_[preset] = sound;
    });
}

void SnapshotKeeper::takeBeforeRestore(const QString& fileName) {
    take(sound_snapshot::Trigger::BeforeRestore, activePreset(), SoundState::capture(registry_), fileName);
}

void SnapshotKeeper::takeBeforeBackup(const QString& fileName) {
    take(sound_snapshot::Trigger::BeforeBackup, activePreset(), SoundState::capture(registry_), fileName);
}

void SnapshotKeeper::takeBeforeImport(const QString& fileName) {
    take(sound_snapshot::Trigger::BeforeImport, activePreset(), SoundState::capture(registry_), fileName);
}

std::optional<SoundState> SnapshotKeeper::lastSeen(int preset) const {
    const auto it = seen_.find(preset);
    if (it == seen_.end())
        return std::nullopt;
    return it->second;
}

// With a history, the result is whatever restoreSound reports. Without one there is no step to
// record, so the sound goes straight to the controllers and the active preset is not switched.
bool SnapshotKeeper::restore(int preset, const SoundState& sound) {
    EditLabel label{EditLabel::Kind::snapshot};
    label.preset = preset;
    if (auto* history = registry_.find<EditHistory>())
        return history->restoreSound(preset, sound, label);
    sound.applyTo(registry_);
    return true;
}

// Unknown contents erase the entry, so the next save leaves overwritten unset instead of naming an
// outdated sound.
void SnapshotKeeper::presetStored(int preset, std::optional<SoundState> stored) {
    if (stored)
        seen_[preset] = std::move(*stored);
    else
        seen_.erase(preset);
}

int SnapshotKeeper::activePreset() const {
    return registry_.get<PresetsController>().record().presets;
}

void SnapshotKeeper::take(sound_snapshot::Trigger trigger, int preset, const SoundState& sound, const QString& subject,
                          const std::optional<SoundState>& overwritten) {
    sound_snapshot::Snapshot snapshot;
    // Converting to UTC here gives the dates one time zone even when the supplied clock returns
    // local time.
    snapshot.date = clock_().toUTC().toString(Qt::ISODateWithMs).toStdString();
    snapshot.trigger = trigger;
    snapshot.preset = preset;
    snapshot.subject = subject.toStdString();
    snapshot.sound = toSnapshotSound(sound);
    if (overwritten)
        snapshot.overwritten = toSnapshotSound(*overwritten);
    store_->write(std::move(snapshot));
}

sound_snapshot::Sound SnapshotKeeper::toSnapshotSound(const SoundState& sound) {
    return {sound.bands, sound.bypassed, sound.volume, sound.drcdre, sound.compressor, sound.limiter};
}

// The values are matched by position, so their order must follow the fields of SoundState. A field
// added there has to be added to both conversions.
SoundState SnapshotKeeper::fromSnapshotSound(const sound_snapshot::Sound& sound) {
    return {sound.bands, sound.bypassed, sound.volume, sound.drcdre, sound.compressor, sound.limiter};
}

}  // namespace dsp_panel
