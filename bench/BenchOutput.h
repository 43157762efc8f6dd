#pragma once

#include <cstdio>
#include <cstdlib>

namespace z83::bench {

// One figure a line, `name: value`, so a script can read it.
inline void printFigure(const char* name, double value) {
    std::printf("%s: %.2f\n", name, value);
    std::fflush(stdout);
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "bench failed: %s\n", what);
    std::exit(1);
}

}  // namespace z83::bench
