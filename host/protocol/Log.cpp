#include "host/protocol/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace z83 {
namespace {

thread_local bool threadSilenced = false;

std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

std::string vformatText(const char* format, std::va_list args)
{
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

void silenceLogOnThisThread() { threadSilenced = true; }

void logLine(std::string_view line)
{
    if (threadSilenced)
        return;
    const std::lock_guard lock(logMutex());
    if (const LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logFormat(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string line = vformatText(format, args);
    va_end(args);
    logLine(line);
}

LogSink setLogSink(LogSink sink)
{
    const std::lock_guard lock(logMutex());
    return std::exchange(currentSink(), std::move(sink));
}

std::string formatText(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = vformatText(format, args);
    va_end(args);
    return text;
}

std::string hexString(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace z83
