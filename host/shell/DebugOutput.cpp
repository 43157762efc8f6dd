/*
 * Sorts diagnostic lines into four Qt logging categories and writes the ones switched on. Once
 * routeDiagnosticLines has installed its two sinks, the host's log goes through Qt's message
 * output, while the panel's lines and those given to writeDebugLine share one locked writer on
 * standard output. The category is asked again for each line, so a changed filter rule counts from
 * the next line on.
 */
#include "host/shell/DebugOutput.h"

#include "ui/DspPanel.h"

#include <QDebug>
#include <QString>

#include <cstdio>
#include <mutex>

namespace z83 {

Q_LOGGING_CATEGORY(frameLog, "tarn.link.frames", QtWarningMsg)
Q_LOGGING_CATEGORY(heartbeatLog, "tarn.link.heartbeat", QtWarningMsg)
Q_LOGGING_CATEGORY(hostLog, "tarn.host", QtWarningMsg)
Q_LOGGING_CATEGORY(panelLog, "tarn.panel", QtWarningMsg)

namespace {

// The lock spans text, newline and flush, so lines from two threads cannot mix.
void writeStandardOutputLine(std::string_view line) {
    static std::mutex outputMutex;
    std::lock_guard lock(outputMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString textOf(std::string_view line) {
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

}  // namespace

const QLoggingCategory& categoryOf(LogTopic topic) {
    switch (topic) {
    case LogTopic::frames:
        return frameLog();
    case LogTopic::heartbeat:
        return heartbeatLog();
    case LogTopic::trace:
    case LogTopic::warning:
        break;
    }
    return hostLog();
}

bool showsLine(LogTopic topic) {
    const QLoggingCategory& category = categoryOf(topic);
    return topic == LogTopic::warning ? category.isWarningEnabled() : category.isDebugEnabled();
}

void routeDiagnosticLines(bool verbose) {
    if (verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("tarn.*.debug=true"));
    setLogSink([](LogTopic topic, std::string_view line) {
        if (!showsLine(topic))
            return;
        // The topic's category has already decided; these calls log under Qt's default category,
        // and noquote keeps the text free of added quotes.
        if (topic == LogTopic::warning)
            qWarning().noquote() << textOf(line);
        else
            qDebug().noquote() << textOf(line);
    });
    dsp_panel::setDebugLineSink([](std::string_view line) {
        if (panelLog().isDebugEnabled())
            writeStandardOutputLine(line);
    });
}

void writeDebugLine(std::string_view line) {
    if (hostLog().isDebugEnabled())
        writeStandardOutputLine(line);
}

}  // namespace z83
