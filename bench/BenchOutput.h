#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace z83::bench {

// Where the figures go: standard output, unless a bench sends the program's own output elsewhere.
inline std::FILE*& figureOutput() {
    static std::FILE* output = stdout;
    return output;
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "bench failed: %s\n", what);
    std::exit(1);
}

// For a bench that runs inside a test runner: the figures go to the real standard output, whatever else is
// written there (the runner's own lines) goes nowhere.
inline void keepStandardOutputForFigures() {
    if (figureOutput() != stdout)
        return;
    figureOutput() = fdopen(dup(STDOUT_FILENO), "w");
    if (!figureOutput() || !std::freopen("/dev/null", "w", stdout))
        fail("cannot set the output aside");
}

// One figure a line, `name: value`, so a script can read it; "." whatever the locale.
inline void printFigure(const char* name, double value) {
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 2);
    std::fprintf(figureOutput(), "%s: %.*s\n", name, static_cast<int>(written.ptr - number), number);
    std::fflush(figureOutput());
}

// A goal of the figures: the figure is to be at most, or at least, `limit`.
enum class Goal { AtMost, AtLeast };

inline bool goalReached(Goal goal, double limit, double figure) {
    return goal == Goal::AtMost ? figure <= limit : figure >= limit;
}

// One goal a line, beside the figure it judges, e.g.
// "goal startup_vs_bare_window at most 1.50x: now 2.10x (not reached)".
inline void printGoal(const char* name, Goal goal, double limit, double figure, const char* unit) {
    const auto text = [](double value, char* buffer, std::size_t size) {
        const auto written = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, 2);
        return static_cast<int>(written.ptr - buffer);
    };
    char limitText[32];
    char figureText[32];
    const int limitLength = text(limit, limitText, sizeof limitText);
    const int figureLength = text(figure, figureText, sizeof figureText);
    std::fprintf(figureOutput(), "goal %s %s %.*s%s: now %.*s%s (%s)\n", name,
                 goal == Goal::AtMost ? "at most" : "at least", limitLength, limitText, unit, figureLength, figureText,
                 unit, goalReached(goal, limit, figure) ? "reached" : "not reached");
    std::fflush(figureOutput());
}

}  // namespace z83::bench
