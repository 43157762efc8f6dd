/*
 * Converts the presets of a device backup into the panel's sound values and, after a restore,
 * works out which stored presets the panel now knows. takeRestoredPresets is the entry that acts:
 * it passes the map from storedAfterRestore, whose sounds come from soundOfPreset, to the edit
 * history and the snapshot keeper.
 */
#include "ui/windows/RestoredPresets.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/model/DynamicsModels.h"
#include "ui/model/PeqPostList.h"

#include <cstddef>

namespace dsp_panel {

namespace backup = device_backup;

namespace {

// An index outside the ladder, negative ones included, throws std::out_of_range instead of reading
// past the end.
double rung(const std::vector<double>& ladder, int index) {
    return ladder.at(static_cast<std::size_t>(index));
}

// The dynamics registers from `first` on, in the order of the host's record, as its values.
std::array<double, kRecordOrder.size()> stageValues(const backup::PresetSound& preset, std::size_t first,
                                                    std::size_t count) {
    // Values beyond `count` stay 0. With first 5 and count 4, registers 5 to 8 counted from zero
    // fill values 0 to 3.
    std::array<double, kRecordOrder.size()> values{};
    const auto& registers = backup::dynamicsRegisters();
    for (std::size_t i = 0; i < count; ++i)
        values[i] = registers[first + i].valueOf(preset.dynamics[first + i]);
    return values;
}

}  // namespace

SoundState soundOfPreset(const backup::PresetSound& preset) {
    SoundState sound;
    for (const backup::BandRegisters& band : preset.bands)
        sound.bands.push_back(Peq::fromRecord(
            band.type, rung(PeqPostList::eq_freq_list(), band.freq), PeqPostList::gainOfPosition(band.gain),
            rung(PeqPostList::eq_q_list(), band.q), rung(PeqPostList::eq_s_list(), band.s)));
    sound.bypassed = preset.bypassed;
    // Registers 1 to 5 are the DRC/DRE's, 6 to 9 the compressor's, 10 to 12 the limiter's.
    sound.drcdre = dynamicsFromRecord<DRCDRCModel>(stageValues(preset, 0, 5));
    sound.compressor = dynamicsFromRecord<CompressorModel>(stageValues(preset, 5, 4));
    sound.limiter = dynamicsFromRecord<LimiterModel>(stageValues(preset, 9, 3));
    return sound;
}

std::map<int, std::optional<SoundState>> storedAfterRestore(const backup::Backup& file,
                                                            const backup::RestoreResult& result) {
    std::map<int, std::optional<SoundState>> stored;
    // An outcome that is neither Differs nor Verified leaves the map as it is.
    const auto take = [&stored](const backup::PresetOutcome& outcome, std::optional<SoundState> verified) {
        if (outcome.status == backup::PresetOutcome::Status::Differs)
            stored[outcome.preset] = std::nullopt;
        else if (outcome.status == backup::PresetOutcome::Status::Verified)
            stored[outcome.preset] = std::move(verified);
    };
    for (const backup::PresetOutcome& outcome : result.presets)
        take(outcome, soundOfPreset(file.preset(outcome.preset)));
    // Written back as it was: the preset holds what it held before, which the panel knew or not as then.
    for (const backup::PresetOutcome& outcome : result.rolledBack) {
        // This loop must run second, as it corrects the first: a preset entered as verified above
        // is removed again once its old content is verified, but becomes unknown if the write back
        // differs.
        if (outcome.status == backup::PresetOutcome::Status::Verified)
            stored.erase(outcome.preset);
        else
            take(outcome, std::nullopt);
    }
    return stored;
}

void takeRestoredPresets(ControllerRegistry& registry, const backup::Backup& file,
                         const backup::RestoreResult& result) {
    auto* history = registry.find<EditHistory>();
    auto* keeper = registry.find<SnapshotKeeper>();
    for (const auto& [preset, stored] : storedAfterRestore(file, result)) {
        // Either receiver may be absent from the registry; the other is still told.
        if (history)
            history->presetStored(preset, stored);
        if (keeper)
            keeper->presetStored(preset, stored);
    }
}

}  // namespace dsp_panel
