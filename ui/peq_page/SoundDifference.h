#pragma once

#include "ui/controller/SoundState.h"

#include <QString>

namespace dsp_panel {

// What differs between a kept sound and the sound now, in a few words: "3 bands, volume -2.0 dB, bypass on"
// (the kept sound's values), or "same as now". File > History says it for each snapshot, the bar after a
// reconnect for the panel's sound against the device's.
QString soundDifference(const SoundState& kept, const SoundState& now);

}  // namespace dsp_panel
