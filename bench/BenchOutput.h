#pragma once

#include <cstdio>
#include <cstdlib>

namespace z83::bench {

// Where the figures go: standard output, unless a bench sends the program's own output elsewhere.
inline std::FILE*& figureOutput() {
    static std::FILE* output = stdout;
    return output;
}

// One figure a line, `name: value`, so a script can read it.
inline void printFigure(const char* name, double value) {
    std::fprintf(figureOutput(), "%s: %.2f\n", name, value);
    std::fflush(figureOutput());
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "bench failed: %s\n", what);
    std::exit(1);
}

}  // namespace z83::bench
