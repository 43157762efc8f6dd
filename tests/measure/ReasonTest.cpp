// The reasons' English, as z83ctl prints them: the texts whose pieces depend on their arguments (a file's line,
// the nodes a server has), and the filling in of arguments.
#include "measure/Reason.h"

#include <gtest/gtest.h>

namespace z83::measure {
namespace {

// The name also becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the suite.
struct EnglishCase {
    const char* name;
    Reason reason;
    const char* says;
};

class ReasonEnglishTest : public ::testing::TestWithParam<EnglishCase> {};

TEST_P(ReasonEnglishTest, ReadsAsZ83ctlPrintsIt) {
    EXPECT_EQ(englishText(GetParam().reason), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReasonEnglishTest,
    ::testing::Values(
        EnglishCase{"Figures",
                    {ReasonCode::clipped, {"-0.2"}},
                    "The input clipped (peak -0.2 dBFS). Lower the input's gain or the sweep's level and measure "
                    "again."},
        EnglishCase{"FileAndLine",
                    {ReasonCode::calibrationBadRow, {"umik-1.txt", "12"}},
                    "umik-1.txt, line 12: expected a frequency and a level in dB (and perhaps a phase). The file is "
                    "damaged."},
        EnglishCase{"FileWithoutLine",
                    {ReasonCode::calibrationUnreadable, {"mic.txt", "", "it is a pipe"}},
                    "mic.txt: the calibration file cannot be read: it is a pipe"},
        EnglishCase{"NamedNodeAmongOthers",
                    {ReasonCode::noSuchOutput, {"usb", "\"a\" (A), \"b\" (B)"}},
                    "The audio server has no output \"usb\"; its outputs are: \"a\" (A), \"b\" (B)"},
        EnglishCase{"NoDefaultNodeAndNoOther",
                    {ReasonCode::noSuchInput, {"", ""}},
                    "The audio server has no default input and no other input"},
        EnglishCase{"FileWords",
                    {ReasonCode::fileWriteFailed, {"/x/room.txt", "cannot write /x/room.txt: disk full"}},
                    "cannot write /x/room.txt: disk full"}),
    [](const ::testing::TestParamInfo<EnglishCase>& info) { return info.param.name; });

TEST(ReasonTest, FillsEachPlaceOnceAndLeavesArgumentsAsTheyAre) {
    // The places are filled in one pass: the "%2" that arrives inside the first argument stays as
    // text, and so does a percent sign with no digit after it.
    EXPECT_EQ(fillIn("%2 then %1, 100%", {"one %2", "two"}), "two then one %2, 100%");
    // A place whose argument is not given becomes empty text.
    EXPECT_EQ(fillIn("%1 and %3", {"one"}), "one and ");
}

}  // namespace
}  // namespace z83::measure
