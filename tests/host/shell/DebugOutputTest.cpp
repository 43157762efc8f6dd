/*
 * Checks which diagnostic lines reach Qt's message handler and with what severity. Lines go in
 * through logLine by topic, pass the route that routeDiagnosticLines sets up and Qt's category
 * rules, and end in a handler that stores them instead of printing. The handler, the rules and the
 * log sinks belong to the whole process, so the fixture puts them back after each test.
 */
#include "host/shell/DebugOutput.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "ui/util/DebugLog.h"

namespace z83 {
namespace {

// The lines that reach Qt's message handler, with their kind.
std::vector<std::pair<QtMsgType, std::string>>& shownLines() {
    // Qt takes a plain function as its message handler, which cannot hold a reference to a test,
    // so the lines are kept in static storage and have to be cleared between uses.
    static std::vector<std::pair<QtMsgType, std::string>> lines;
    return lines;
}

void recordLine(QtMsgType type, const QMessageLogContext&, const QString& text) {
    shownLines().emplace_back(type, text.toStdString());
}

class DebugOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        shownLines().clear();
        // Installing a handler returns the one that was active. It is kept so that TearDown can
        // put it back and later tests print as usual.
        previousHandler_ = qInstallMessageHandler(recordLine);
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::setFilterRules(QString());
        // Empty sinks end the routing set up by the test, for the host's lines here and the
        // panel's below.
        setLogSink({});
        dsp_panel::setDebugLogSink({});
    }

private:
    QtMessageHandler previousHandler_ = nullptr;
};

// One line of each kind, as the link writes them.
const std::vector<std::pair<LogTopic, std::string>> kLines = {
    {LogTopic::frames, "build command : FC FA 06 00"},
    {LogTopic::heartbeat, "send heart break"},
    {LogTopic::trace, "sendPresetsIndex : 3 toDevice"},
    {LogTopic::warning, "device does not answer, closing the port"},
};

TEST_F(DebugOutputTest, ShowsTheLinesTheCategoriesLetThroughWithTheirTexts) {
    struct Case {
        const char* name;
        bool verbose;
        const char* rules;  // as QT_LOGGING_RULES would give them
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"by default only warnings", false, "", {"device does not answer, closing the port"}},
        {"--verbose shows every kind",
         true,
         "",
         {"build command : FC FA 06 00", "send heart break", "sendPresetsIndex : 3 toDevice",
          "device does not answer, closing the port"}},
        {"a rule for the frames alone",
         false,
         "tarn.link.frames.debug=true",
         {"build command : FC FA 06 00", "device does not answer, closing the port"}},
        {"warnings can be switched off too", false, "tarn.host.warning=false", {}},
    };
    for (const auto& c : cases) {
        shownLines().clear();
        // Rules from the previous case would otherwise still apply. The case's own rules come
        // after the routing call, and an empty string skips them, so that whatever the routing set
        // up stays in force.
        QLoggingCategory::setFilterRules(QString());
        routeDiagnosticLines(c.verbose);
        if (*c.rules)
            QLoggingCategory::setFilterRules(QString::fromLatin1(c.rules));
        for (const auto& [topic, line] : kLines)
            logLine(topic, line);
        std::vector<std::string> shown;
        for (const auto& [type, text] : shownLines())
            shown.push_back(text);
        // The order counts too. With only the frames rule, the frame line and the warning pass,
        // while the heartbeat and trace lines between them are held back.
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST_F(DebugOutputTest, AWarningIsShownAsAWarningAndATraceAsADebugLine) {
    // Verbose is needed here: by default only warnings get through, and the trace line would be
    // missing from the two lines expected.
    routeDiagnosticLines(true);
    logLine(LogTopic::warning, "checksum mismatch");
    logLine(LogTopic::trace, "SerialModel start !!");
    ASSERT_EQ(shownLines().size(), 2u);
    EXPECT_EQ(shownLines()[0].first, QtWarningMsg);
    EXPECT_EQ(shownLines()[1].first, QtDebugMsg);
}

}  // namespace
}  // namespace z83
