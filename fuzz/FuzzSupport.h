#pragma once

// What every fuzz target shares: the check that makes a finding, and quiet logs.
#include <cstdlib>
#include <string_view>

#include "host/protocol/Log.h"
#include "ui/util/DebugLog.h"

namespace fuzz_support {

// A broken expectation: libFuzzer reports the abort and keeps the input that caused it.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

// The host's log and the panel's debug lines would print for every input and slow the run to a crawl.
inline void silenceLogs() {
    z83::setLogSink([](z83::LogTopic, std::string_view) {});
    dsp_panel::setDebugLogSink([](std::string_view) {});
}

}  // namespace fuzz_support
