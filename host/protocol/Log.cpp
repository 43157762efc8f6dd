/*
 * Formats log lines and value texts without regard to the process locale, and hands each line to
 * the installed sink or to standard error. The variadic functions pass their arguments to
 * vformatText, which walks the format, reads one conversion at a time and sends it to
 * floatingText, integerText or printfText. The finished line then goes through logLine, which
 * drops it on a silenced thread and otherwise delivers it under one mutex. That mutex also guards
 * the sink, which the whole process shares.
 */
#include "host/protocol/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <utility>

namespace z83 {
namespace {

// One flag per thread, so reading it needs no lock. It starts false, and nothing here sets it back
// once it is true.
thread_local bool threadSilenced = false;

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold logMutex() while using the returned reference, since setLogSink may replace the sink from
// another thread.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

// One conversion of a printf format, with '*' already replaced by the argument's number.
struct Conversion {
    std::string flags;
    // -1 means not given, for the width and the precision alike. It must differ from 0, because
    // "%.0f" and "%f" print different texts.
    int width = -1;
    int precision = -1;
    std::string length;
    char specifier = 0;

    // The conversion as printf reads it. The grouping flag ('), whose separator the locale chooses, is
    // never passed on.
    std::string printfFormat() const {
        // Flags "-", width 8, precision 3, length "l" and specifier 'd' give "%-8.3ld".
        std::string text = "%";
        for (const char flag : flags) {
            if (flag != '\'')
                text += flag;
        }
        if (width >= 0)
            text += std::to_string(width);
        if (precision >= 0)
            text += "." + std::to_string(precision);
        return text + length + specifier;
    }
    bool has(char flag) const { return flags.find(flag) != std::string::npos; }
};

bool isFloating(char specifier) {
    return std::string_view("fFeEgGaA").find(specifier) != std::string_view::npos;
}

// A floating conversion through std::to_chars, which writes '.' whatever the locale says: the same
// characters printf writes in the C locale.
template <typename Real>
std::string floatingText(Real value, const Conversion& conversion) {
    // Work with the lower-case specifier, as std::to_chars writes lower case; the letters are
    // raised further down for F, E, G and A.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(conversion.specifier)));
    const std::chars_format format = lower == 'f'   ? std::chars_format::fixed
                                     : lower == 'e' ? std::chars_format::scientific
                                     : lower == 'g' ? std::chars_format::general
                                                    : std::chars_format::hex;
    // The sign is left out here and added later, so that zero padding can go between it and the
    // digits.
    const Real magnitude = std::fabs(value);
    std::string digits(64, '\0');
    // std::to_chars reports a buffer that is too small instead of cutting the text, so the buffer
    // doubles until it fits. With "%f", 1e300 needs 301 + 1 + 6 = 308 characters, so 64 grows to
    // 512.
    for (;;) {
        char* const first = digits.data();
        char* const last = first + digits.size();
        const auto result =
            lower == 'a' && conversion.precision < 0
                ? std::to_chars(first, last, magnitude, format)
                : std::to_chars(first, last, magnitude, format, conversion.precision < 0 ? 6 : conversion.precision);
        if (result.ec == std::errc()) {
            digits.resize(static_cast<std::size_t>(result.ptr - first));
            break;
        }
        digits.resize(digits.size() * 2);
    }
    // std::to_chars leaves out the prefix printf writes. It is added before the upper-casing so
    // that %A gets "0X"; infinity and NaN have none.
    if (lower == 'a' && std::isfinite(value))
        digits.insert(0, "0x");
    if (lower != conversion.specifier) {
        for (char& c : digits)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }

    // signbit also catches -0.0, which a comparison with zero would miss. '+' takes precedence
    // over the space flag.
    const std::string sign = std::signbit(value) ? "-" : conversion.has('+') ? "+" : conversion.has(' ') ? " " : "";
    const std::size_t length = sign.size() + digits.size();
    const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
    if (length >= width)
        return sign + digits;
    // Tested before '0' because '-' overrides it, as in printf.
    if (conversion.has('-'))
        return sign + digits + std::string(width - length, ' ');
    // "%08.2f" of -3.5 has the sign "-" and the digits "3.50", 5 characters, so three zeros go in:
    // "-0003.50". Infinity and NaN are padded with spaces instead.
    if (conversion.has('0') && std::isfinite(value)) {
        // Zeros go between the sign (and a hexadecimal prefix) and the digits.
        const std::size_t prefix = lower == 'a' ? 2 : 0;
        return sign + digits.substr(0, prefix) + std::string(width - length, '0') + digits.substr(prefix);
    }
    return std::string(width - length, ' ') + sign + digits;
}

// T must be the type the conversion's length and specifier call for, since snprintf reads the
// value by the format alone.
template <typename T>
std::string printfText(const Conversion& conversion, T value) {
    const std::string format = conversion.printfFormat();
    std::array<char, 128> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
    if (length < 0)
        return {};
    // The length leaves out the closing NUL, so at most 127 characters fit into the buffer. A
    // longer text is formatted again into a string of the right size.
    if (static_cast<std::size_t>(length) < buffer.size())
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra 1 makes room for the NUL, which lands on the string's own terminator.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return text;
}

// An integer conversion: its argument's type follows the length modifier.
std::string integerText(const Conversion& conversion, std::va_list& args) {
    // va_arg must name the type that was passed, signedness included; a wrong size would also
    // misplace the arguments that follow.
    const bool isSigned = conversion.specifier == 'd' || conversion.specifier == 'i';
    const std::string& length = conversion.length;
    if (length == "l")
        return isSigned ? printfText(conversion, va_arg(args, long))
                        : printfText(conversion, va_arg(args, unsigned long));
    if (length == "ll")
        return isSigned ? printfText(conversion, va_arg(args, long long))
                        : printfText(conversion, va_arg(args, unsigned long long));
    if (length == "j")
        return isSigned ? printfText(conversion, va_arg(args, std::intmax_t))
                        : printfText(conversion, va_arg(args, std::uintmax_t));
    if (length == "z")
        return isSigned ? printfText(conversion, va_arg(args, std::make_signed_t<std::size_t>))
                        : printfText(conversion, va_arg(args, std::size_t));
    if (length == "t")
        return isSigned ? printfText(conversion, va_arg(args, std::ptrdiff_t))
                        : printfText(conversion, va_arg(args, std::make_unsigned_t<std::ptrdiff_t>));
    // hh and h arguments arrive promoted to int; printf narrows them itself.
    return isSigned ? printfText(conversion, va_arg(args, int)) : printfText(conversion, va_arg(args, unsigned int));
}

// Reads one conversion after its '%'; `at` ends after the specifier.
Conversion readConversion(std::string_view format, std::size_t& at, std::va_list& args) {
    // The parts are read in printf's order: flags, width, precision, length, specifier. A '*'
    // takes its int from the list on the way, before the caller fetches the value itself.
    Conversion conversion;
    while (at < format.size() && std::string_view("-+ #0'").find(format[at]) != std::string_view::npos)
        conversion.flags += format[at++];
    const auto readNumber = [&]() {
        if (at < format.size() && format[at] == '*') {
            ++at;
            return va_arg(args, int);
        }
        // No digits give 0, so "%.f" has precision 0, as in printf.
        int number = 0;
        while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at])))
            number = number * 10 + (format[at++] - '0');
        return number;
    };
    if (at < format.size() && (format[at] == '*' || std::isdigit(static_cast<unsigned char>(format[at])))) {
        conversion.width = readNumber();
        if (conversion.width < 0) {  // a negative '*' width is a '-' flag
            conversion.flags += '-';
            conversion.width = -conversion.width;
        }
    }
    if (at < format.size() && format[at] == '.') {
        ++at;
        // A negative '*' precision counts as not given: -5 becomes -1.
        conversion.precision = std::max(-1, readNumber());
    }
    while (at < format.size() && std::string_view("hljztL").find(format[at]) != std::string_view::npos)
        conversion.length += format[at++];
    // A format that ends inside a conversion leaves the specifier 0, for which vformatText writes
    // nothing.
    if (at < format.size())
        conversion.specifier = format[at++];
    return conversion;
}

// printf's rules, without the locale: every floating conversion goes through std::to_chars, and the
// others (integers, characters, texts, pointers) never consult the locale once grouping is left out.
// Wide characters and texts (%lc, %ls) and %n write nothing.
std::string vformatText(const char* format, std::va_list arguments) {
    std::va_list args;
    // Works on a copy, so the caller's list is not advanced. The copy is also a true va_list that
    // the helpers can take by reference; where va_list is an array type, the parameter has decayed
    // to a pointer.
    va_copy(args, arguments);
    const std::string_view source(format);
    std::string text;
    std::size_t at = 0;
    while (at < source.size()) {
        const std::size_t percent = source.find('%', at);
        text.append(source.substr(at, percent == std::string_view::npos ? std::string_view::npos : percent - at));
        if (percent == std::string_view::npos)
            break;
        at = percent + 1;
        const Conversion conversion = readConversion(source, at, args);
        const bool wide = conversion.length == "l";
        switch (conversion.specifier) {
        case '%':
            text += '%';
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            text += integerText(conversion, args);
            break;
        case 'c':
            // The wide argument is still taken off the list, or the next conversion would read it
            // in place of its own.
            if (wide)
                va_arg(args, std::wint_t);
            else
                text += printfText(conversion, va_arg(args, int));
            break;
        case 's':
            if (wide)
                va_arg(args, const wchar_t*);
            else
                text += printfText(conversion, va_arg(args, const char*));
            break;
        case 'p':
            text += printfText(conversion, va_arg(args, void*));
            break;
        case 'n':
            // The pointer is consumed but never written through.
            va_arg(args, void*);
            break;
        default:
            // An unknown specifier writes nothing and takes no argument.
            if (!isFloating(conversion.specifier))
                break;
            if (conversion.length == "L")
                text += floatingText(va_arg(args, long double), conversion);
            else
                text += floatingText(va_arg(args, double), conversion);
            break;
        }
    }
    va_end(args);
    return text;
}

}  // namespace

void silenceLogOnThisThread() {
    threadSilenced = true;
}

void logLine(std::string_view line) {
    logLine(LogTopic::trace, line);
}

void logLine(LogTopic topic, std::string_view line) {
    if (threadSilenced)
        return;
    // Held until the line is written or the sink returns, which keeps lines whole. The mutex is
    // not recursive, so a sink that logged would lock it twice.
    const std::lock_guard lock(logMutex());
    if (const LogSink& sink = currentSink()) {
        sink(topic, line);
        return;
    }
    // A string_view need not end in a NUL, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logFormat(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The text is built before the lock is taken, which keeps slow formatting out of it.
    const std::string line = vformatText(format, args);
    va_end(args);
    logLine(line);
}

void logFormat(LogTopic topic, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string line = vformatText(format, args);
    va_end(args);
    logLine(topic, line);
}

LogSink setLogSink(LogSink sink) {
    // Waits for a line in progress, so on return no other thread is still inside the previous
    // sink.
    const std::lock_guard lock(logMutex());
    return std::exchange(currentSink(), std::move(sink));
}

std::string formatText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = vformatText(format, args);
    va_end(args);
    return text;
}

std::string hexString(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        // The separator goes before each byte but the first, so no space trails: FC, 06 gives "FC
        // 06".
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace z83
