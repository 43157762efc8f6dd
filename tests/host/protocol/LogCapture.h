#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/protocol/Log.h"

namespace z83::test {

// Collects the diagnostic log's lines while it lives, then puts the previous sink back.
class LogCapture {
public:
    LogCapture() : previous_(setLogSink([this](LogTopic, std::string_view line) { lines_.emplace_back(line); })) {}
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace z83::test
