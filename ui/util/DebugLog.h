#pragma once

#include <functional>
#include <string_view>

namespace dsp_panel {

// The panel's debug lines. They go to standard output unless a sink is installed (tests record them).
void debugLog(std::string_view line);

using DebugLogSink = std::function<void(std::string_view line)>;
// Installs `sink` for every later line and returns the previous one; an empty sink restores standard output.
DebugLogSink setDebugLogSink(DebugLogSink sink);

}  // namespace dsp_panel
