/*
 * Sends debug lines to one process-wide replaceable sink, or to standard output, flushed after
 * each line, while that sink is empty.
 */
#include "ui/util/DebugLog.h"

#include <iostream>
#include <utility>

namespace dsp_panel {

namespace {
DebugLogSink& currentSink() {
    static DebugLogSink sink;
    return sink;
}
}  // namespace

void debugLog(std::string_view line) {
    if (const auto& sink = currentSink()) {
        sink(line);
        return;
    }
    std::cout << line << std::endl;
}

DebugLogSink setDebugLogSink(DebugLogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace dsp_panel
