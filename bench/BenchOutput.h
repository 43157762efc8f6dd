#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace z83::bench {

// Where the figures go: standard output, unless a bench sends the program's own output elsewhere.
inline std::FILE*& figureOutput() {
    static std::FILE* output = stdout;
    return output;
}

// One figure a line, `name: value`, so a script can read it; "." whatever the locale.
inline void printFigure(const char* name, double value) {
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 2);
    std::fprintf(figureOutput(), "%s: %.*s\n", name, static_cast<int>(written.ptr - number), number);
    std::fflush(figureOutput());
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "bench failed: %s\n", what);
    std::exit(1);
}

}  // namespace z83::bench
