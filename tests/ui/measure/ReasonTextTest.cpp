// Every reason of the measurement core and the audio server has its own text in both languages, with the
// names and figures it was given.
#include "ui/measure/ReasonText.h"

#include "ui/generated/intl/S.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace dsp_panel::measure_window {
namespace {

using z83::measure::Reason;
using z83::measure::ReasonCode;

// Arguments no text holds by itself, so each one found was filled in.
const std::vector<std::string> kArgs{"ARG-ONE", "ARG-TWO", "ARG-THREE"};

// Walks the codes by number and gives each one the same three arguments, so a position in the
// returned list is the code's number and lists in two languages can be compared entry by entry.
// The loaded language is shared by the whole program, so English is loaded again before returning;
// tests that expect English without loading it depend on that.
QStringList textsIn(const char* locale) {
    S::load(AppLocale::fromTag(QString::fromLatin1(locale)));
    QStringList texts;
    for (std::size_t i = 0; i < z83::measure::kReasonCodeCount; ++i)
        texts << reasonText(Reason{static_cast<ReasonCode>(i), kArgs});
    S::load(AppLocale::fromTag(QStringLiteral("en")));
    return texts;
}

TEST(ReasonTextTest, EveryCodeHasItsOwnTextInBothLanguages) {
    const QStringList english = textsIn("en");
    const QStringList chinese = textsIn("zh_CN");
    // Matches a place marker such as %2 that was left in a text because no argument filled it.
    const QRegularExpression unfilled(QStringLiteral("%[1-9]"));
    for (std::size_t i = 0; i < z83::measure::kReasonCodeCount; ++i) {
        const auto code = static_cast<qsizetype>(i);
        SCOPED_TRACE("code " + std::to_string(i) + ": " + english[code].toStdString());
        EXPECT_FALSE(english[code].isEmpty());
        EXPECT_FALSE(chinese[code].isEmpty());
        EXPECT_NE(chinese[code], english[code]) << "no Chinese text";
        EXPECT_FALSE(english[code].contains(unfilled));
        EXPECT_FALSE(chinese[code].contains(unfilled));
        // A translation keeps every name and figure its English gives.
        for (const auto& arg : kArgs) {
            // The check runs one way only: an argument the English leaves out asks nothing of the
            // Chinese, but if the English shows ARG-TWO the Chinese must show it too.
            const QString given = QString::fromStdString(arg);
            EXPECT_TRUE(!english[code].contains(given) || chinese[code].contains(given)) << arg;
        }
    }
    // A set drops duplicates, so it is smaller than the list as soon as two texts are equal. All
    // codes got the same arguments, so only their wording can tell them apart.
    EXPECT_EQ(QSet<QString>(english.begin(), english.end()).size(), english.size()) << "two codes share a text";
    EXPECT_EQ(QSet<QString>(chinese.begin(), chinese.end()).size(), chinese.size()) << "two codes share a text";
}

struct ShapeCase {
    const char* name;
    Reason reason;
    const char* english;
    const char* chinese;
};

class ReasonShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The English comparison comes first because it relies on English being loaded already. The checks
// are EXPECTs, which let the test run on after a failure, so the last line still puts English back
// for the next case.
TEST_P(ReasonShapeTest, PiecesFollowTheArguments) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(reasonText(c.reason), QString::fromUtf8(c.english));
    S::load(AppLocale::fromTag(QStringLiteral("zh_CN")));
    EXPECT_EQ(reasonText(c.reason), QString::fromUtf8(c.chinese));
    S::load(AppLocale::fromTag(QStringLiteral("en")));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReasonShapeTest,
    ::testing::Values(ShapeCase{"FileAndLine",
                                {ReasonCode::calibrationBadValue, {"mic.txt", "7"}},
                                "mic.txt, line 7: a frequency or level out of range. The file is damaged.",
                                "mic.txt，第 7 行：频率或电平超出范围。文件已损坏。"},
                      ShapeCase{
                          "FileWithoutLine",
                          {ReasonCode::calibrationEmpty, {"mic.txt", ""}},
                          "mic.txt: the file holds no frequency and level. Choose the microphone's calibration file.",
                          "mic.txt：文件中没有频率和电平。请选择麦克风的校准文件。"},
                      ShapeCase{"NamedOutputAmongOthers",
                                {ReasonCode::noSuchOutput, {"usb", "\"a\" (A)"}},
                                "The audio server has no output \"usb\"; its outputs are: \"a\" (A)",
                                "音频服务器没有输出“usb”；可用的输出有：\"a\" (A)"},
                      ShapeCase{"NoDefaultInputNoOther",
                                {ReasonCode::noSuchInput, {"", ""}},
                                "The audio server has no default input and no other input",
                                "音频服务器没有默认输入，也没有其他输入"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dsp_panel::measure_window
