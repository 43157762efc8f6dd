#pragma once

#include "backup/PresetTransfer.h"
#include "ui/controller/SoundState.h"

#include <map>
#include <optional>

namespace dsp_panel {

class ControllerRegistry;

// A preset as the device stores it, in the panel's values: what a switch to it would download. The volume
// is not a preset's; it is left at its default.
SoundState soundOfPreset(const device_backup::PresetSound& preset);

// What each preset a restore wrote stores now: the file's sound when it read back as written, nothing (not
// known) when it read back otherwise. Presets the restore left alone, or wrote back as they were after a
// cancel, are not listed.
std::map<int, std::optional<SoundState>> storedAfterRestore(const device_backup::Backup& file,
                                                            const device_backup::RestoreResult& result);

// Tells the editing history and the snapshot keeper in `registry` what the presets hold after a restore, so the
// unsaved mark and the next save's snapshot go by what the device stores, not by what it stored before.
void takeRestoredPresets(ControllerRegistry& registry, const device_backup::Backup& file,
                         const device_backup::RestoreResult& result);

}  // namespace dsp_panel
