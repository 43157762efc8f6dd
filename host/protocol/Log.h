#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <cstdint>

namespace z83 {

// What a line of the host's log is about, so that a program can show some kinds and not others: the
// panel shows only warnings unless asked to be verbose.
enum class LogTopic {
    trace,      // what the host does: requests, records, states
    frames,     // the bytes of the frames built and received, and their decoding
    heartbeat,  // the keep-alive and its confirmations
    warning,    // something went wrong or was refused: a bad frame, an unanswered device, a dropped request
};

// The host's diagnostic log: one call, one line. Lines go to standard error unless a sink
// is installed (the shell chooses by topic what to show; tests capture them). Safe to call from
// any thread; lines are never interleaved.
using LogSink = std::function<void(LogTopic topic, std::string_view line)>;

void logLine(std::string_view line);
void logLine(LogTopic topic, std::string_view line);

// printf-style line: logFormat("build command : %s", hexString(frame).c_str()). The numbers in it are
// written as formatText writes them. Without a topic the line is a trace.
void logFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logFormat(LogTopic topic, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Installs a sink (an empty one restores standard error) and returns the previous one, so a
// caller can put it back. The sink is called under the log's lock and must not log itself.
LogSink setLogSink(LogSink sink);

// Drops every line later logged from the calling thread: a device simulator running in the host's
// process builds and decodes frames with the same code, and its lines are not the host's.
void silenceLogOnThisThread();

// printf-style text, for the lines and the records' value texts. Numbers come out as printf writes them
// in the C locale, whatever locale the process runs in ("%f" of -20 is "-20.000000" under German
// settings too): machines read these texts. The grouping flag (') and a real's alternate form (#) are
// not honoured; wide characters and texts (%lc, %ls) and %n write nothing.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes in hexadecimal as the log shows them: "FC FA 06 00"; an empty buffer gives "".
std::string hexString(std::span<const std::uint8_t> bytes);

}  // namespace z83
