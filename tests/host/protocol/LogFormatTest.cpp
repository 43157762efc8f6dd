/*
 * Holds formatText and logFormat to the output printf gives in the C locale. A table of formats
 * can be rendered either through printf or through formatText; the printf texts are taken first,
 * before a decimal-comma locale is set up, and then serve as the reference for formatText both
 * before and under that locale. A second test follows one log line through to the captured sink.
 */
#include "host/protocol/Log.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/protocol/LogCapture.h"
#include "tests/support/DecimalCommaLocale.h"

namespace z83 {
namespace {

template <typename... Args>
std::string printfText(const char* format, Args... args) {
    // The first snprintf writes nothing and returns the length without the terminator, hence the
    // extra byte: "%.0f" of 1.5 measures 1 and needs a buffer of 2.
    std::vector<char> buffer(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, args...)) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    return buffer.data();
}

// One format with its arguments, written by printf or by formatText.
struct Line {
    const char* format;
    std::function<std::string(bool viaPrintf)> render;
};

template <typename... Args>
Line line(const char* format, Args... args) {
    // The arguments are captured by copy and formatted only when render is called, so the result
    // follows the locale in force at that moment.
    return {format,
            [=](bool viaPrintf) { return viaPrintf ? printfText(format, args...) : formatText(format, args...); }};
}

// A negative star width means left-justify and a negative star precision counts as none given, so
// -1 with 1.5 gives "1.500000". The length modifiers narrow: %hhd turns 300 into 44.
std::vector<Line> lines() {
    return {
        line("%f", -20.0),
        line("%f", static_cast<double>(19.7F)),
        line("%f", static_cast<double>(-23.8F)),
        line("%f", 0.0),
        line("%f", -0.0),
        line("%f", 1e300),
        line("%.20f", 0.1),
        line("%.1f", 0.25),
        line("%.0f", 0.5),
        line("%.0f", 1.5),
        line("%10.3f|", 3.14159),
        line("%-10.2f|", 3.14159),
        line("%+f % f", 2.5, 2.5),
        line("%010.2f %08.1f", -3.5, 7.25),
        line("%*.*f|", 9, 2, 1.005),
        line("%*f|", -12, 1.5),
        line("%.*f", -1, 1.5),
        line("%e %E %.3e", 12345.678, 0.000123, 0.0),
        line("%g %g %G %.3g %g", 0.0001, 1e20, 1e-10, 1234.5, 100.0),
        line("%a %A %.2a %012a", 1.0, -0.5, 3.3, 1.5),
        line("%f %F %f %e", INFINITY, -INFINITY, NAN, -INFINITY),
        line("%8f|%-8F|", INFINITY, NAN),
        line("%Lf %.3Le", 2.5L, -1234.5678L),
        line("anlysis json index : %d, type : %d, freq : %f, gain : %f, q : %f, s : %f", 3, 0, 1000.0, -3.0,
             static_cast<double>(0.71F), 1.0),
        line("%d %i %u %lu %lld %llu", -5, 42, 7U, 18446744073709551615UL, -9000000000LL, 1ULL),
        line("%02x %X %#x %o %5d|%-5d|%05d", 10, 255, 255, 8, 42, 42, -42),
        line("%hhd %hd %zu %td %jd", 300, 70000, std::size_t{12}, std::ptrdiff_t{-3}, std::intmax_t{1} << 40),
        line("%s|%5s|%-5s|%.2s|%c%%", "text", "ab", "ab", "abcdef", 'x'),
    };
}

// What machines read from the log and the records must not change with the user's locale: every
// conversion gives exactly what printf gives in the C locale.
TEST(LogFormat, WritesWhatPrintfWritesInTheCLocaleWhateverTheLocale) {
    std::vector<std::string> inC;
    for (const Line& l : lines())
        inC.push_back(l.render(true));

    for (std::size_t i = 0; i < lines().size(); ++i)
        EXPECT_EQ(lines()[i].render(false), inC[i]) << lines()[i].format << " in C";

    const test::DecimalCommaLocale german;
    ASSERT_TRUE(german.active());
    for (std::size_t i = 0; i < lines().size(); ++i)
        EXPECT_EQ(lines()[i].render(false), inC[i]) << lines()[i].format << " under " << german.kName;
    // Proves that the locale really was in force; without it the loop above could pass with
    // nothing changed.
    EXPECT_EQ(printfText("%f", -20.0), "-20,000000") << "printf itself writes the locale's comma";
}

TEST(LogFormat, LogLinesKeepTheirPointUnderADecimalCommaLocale) {
    const test::DecimalCommaLocale german;
    ASSERT_TRUE(german.active());
    test::LogCapture log;
    logFormat("sendLimiter type : %s, value : %f toDevice", "threshold", -40.5);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"sendLimiter type : threshold, value : -40.500000 toDevice"});
}

}  // namespace
}  // namespace z83
