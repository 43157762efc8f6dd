#include "host/shell/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace z83 {

void writeDebugLine(std::string_view line) {
    static std::mutex outputMutex;
    std::lock_guard lock(outputMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace z83
