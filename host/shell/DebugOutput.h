#pragma once

#include "host/protocol/Log.h"

#include <QLoggingCategory>

#include <string_view>

namespace z83 {

// The switches of the program's diagnostic lines. Every one is off by default but for warnings, on with
// --verbose, and QT_LOGGING_RULES has the last word ("tarn.link.frames.debug=true").
Q_DECLARE_LOGGING_CATEGORY(frameLog)      // "tarn.link.frames": the bytes of every frame and their decoding
Q_DECLARE_LOGGING_CATEGORY(heartbeatLog)  // "tarn.link.heartbeat": the keep-alive and its confirmations
Q_DECLARE_LOGGING_CATEGORY(hostLog)       // "tarn.host": the host's traces and warnings
Q_DECLARE_LOGGING_CATEGORY(panelLog)      // "tarn.panel": the panel's debug lines

// The category that shows the host's lines of `topic`, and whether one is shown now.
const QLoggingCategory& categoryOf(LogTopic topic);
bool showsLine(LogTopic topic);

// Routes the host's log (to standard error) and the panel's debug lines (to standard output) through
// the categories; `verbose` switches them all on. The lines keep their texts.
void routeDiagnosticLines(bool verbose);

// The shell's own debug lines go to standard output when "tarn.host" is on, one line per call, flushed
// at once so they interleave with the panel's own lines in the order they happened.
void writeDebugLine(std::string_view line);

}  // namespace z83
