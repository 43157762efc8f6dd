#pragma once

#include <string_view>

namespace z83 {

// The shell's debug lines go to standard output, one line per call, flushed at once so they
// interleave with the panel's own lines in the order they happened.
void writeDebugLine(std::string_view line);

}  // namespace z83
