#pragma once

#include <QString>

namespace dsp_panel {

class MyApp;

// DSP_PANEL_SNAPSHOT_MEASURE pictures the Measure window in one of its states, fed by a synthetic room
// instead of the audio server: "level-good", "level-clipped", "positions" (three), "correction" (its
// preview) or "verification" (applied, then measured again). Saves the window to `path` and quits.
void snapshotMeasure(MyApp& app, const QString& state, const QString& path);

}  // namespace dsp_panel
