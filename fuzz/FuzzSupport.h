#pragma once

// What every fuzz target shares: the check that makes a finding, the input as text, and quiet logs; what the
// file readers' targets share: the read that hands its answer to the check for it, and the check that what
// was accepted, written again, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "host/protocol/Log.h"
#include "ui/util/DebugLog.h"

namespace fuzz_support {

// A broken expectation: libFuzzer reports the abort and keeps the input that caused it.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

// The input's bytes as the text a reader or decoder takes.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reads `bytes` with `read`, whose answer holds what it accepted or else why it refused, and hands that to
// `checkAccepted` or `checkRefused`.
template <class Read, class CheckAccepted, class CheckRefused>
void readAndCheck(std::string_view bytes, Read read, CheckAccepted checkAccepted, CheckRefused checkRefused) {
    const auto answer = read(bytes);
    if (const auto* accepted = std::get_if<0>(&answer))
        checkAccepted(*accepted);
    else
        checkRefused(std::get<1>(answer));
}

// What `write` makes of `accepted` is read by `read` as the same.
template <class Value, class Read, class Write>
void requireReadsBack(const Value& accepted, Read read, Write write) {
    const auto again = read(write(accepted));
    const auto* value = std::get_if<Value>(&again);
    require(value != nullptr && *value == accepted);
}

// The host's log and the panel's debug lines would print for every input and slow the run to a crawl.
inline void silenceLogs() {
    z83::setLogSink([](z83::LogTopic, std::string_view) {});
    dsp_panel::setDebugLogSink([](std::string_view) {});
}

}  // namespace fuzz_support
