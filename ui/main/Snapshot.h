#pragma once

namespace dsp_panel {

class MyApp;

// A picture of the whole window for scripts/screenshot. When DSP_PANEL_SNAPSHOT names a PNG file, the
// panel waits until the device is connected and its settings have arrived (or DSP_PANEL_SNAPSHOT_WAIT_MS
// passes, 8000 by default), switches to the locale of DSP_PANEL_SNAPSHOT_LOCALE (the host's codes: 1
// Chinese, 2 English), sizes the window to 1920 x 1080, saves it there and quits the application.
// With DSP_PANEL_SNAPSHOT_IMPORT naming an equaliser file, it imports that file as the EQ Import button
// does and saves the import preview instead of the window (or the window with the message that refuses the
// file); with DSP_PANEL_SNAPSHOT_SHORTCUTS=1 it saves the
// keyboard shortcuts window; with DSP_PANEL_SNAPSHOT_LIBRARY set, the library window with its value typed
// into the search. DSP_PANEL_SNAPSHOT_PRESET switches to a preset first, DSP_PANEL_SNAPSHOT_BANDS sets bands
// and DSP_PANEL_SNAPSHOT_POINTER puts the pointer over the graph (see Snapshot.cpp). Without
// DSP_PANEL_SNAPSHOT nothing happens.
void armSnapshotFromEnvironment(MyApp& app);

}  // namespace dsp_panel
