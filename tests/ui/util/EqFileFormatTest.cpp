/*
 * Checks the writing and reading of equaliser settings files, in which gains, frequencies and the
 * like stand as positions on fixed ladders instead of as the values themselves. The writer's text
 * is compared with a hand-written file and with expected fragments. The reader hands its values to
 * a recording target that turns them into lines of text, so a whole import is checked as one list,
 * order included. A table of files, good and bad, goes through the reader and also through the
 * planner, which tells what was clamped, skipped or refused. The log sink and the locale are
 * shared by the process and are changed only through local objects.
 */
#include "ui/util/EqFileReader.h"
#include "ui/util/EqFileWriter.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/DebugLog.h"
#include "ui/util/NumberText.h"

#include "tests/support/DecimalCommaLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace dsp_panel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every value handed over by the reader, as one line each, in order.
class RecordingTarget : public EqFileTarget {
public:
    // The order is part of what is tested: bypass first, then the bands, then the dynamics. A
    // refused file must leave the list empty.
    std::vector<std::string> calls;
    // Every band's slope before the file is read: the start-up slope, which is off the ladder.
    double slopeBefore = 10.0;

    void setBypassed(bool bypassed) override { calls.push_back(std::string("bypass ") + (bypassed ? "1" : "0")); }
    void setPeq(const Peq& band, int index) override {
        // Numbers go through doubleText, so they read the same under any locale and whole numbers
        // keep a decimal, as in "1000.0". Expected lines have to be written in this form.
        calls.push_back("peq " + std::to_string(index) + " type " + std::to_string(band.type) + " freq " +
                        doubleText(band.freq) + " gain " + doubleText(band.gain) + " q " + doubleText(band.q) + " s " +
                        doubleText(band.s));
    }
    // Gives the same slope for whichever band is asked. The reader falls back on it when a file
    // says -1, the position written for a slope that is not on the ladder.
    double slopeOf(int) const override { return slopeBefore; }
    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        // Both tables are indexed by the value of the enum, so their order must follow that of
        // DynamicsStage and DynamicsParam. A new enumerator without a name here would read past
        // the end.
        static const char* const stages[] = {"drcdre", "compressor", "limiter"};
        static const char* const params[] = {"threshold", "attack", "release", "ratio", "depth"};
        calls.push_back(std::string(stages[static_cast<int>(stage)]) + " " + params[static_cast<int>(param)] + " " +
                        doubleText(value));
    }
};

// Captures the panel's debug lines for the life of the fixture.
class LogCapture {
public:
    LogCapture() {
        // Installing a sink gives back the one before, which is kept for the destructor. The new
        // sink holds a pointer to this object, so the capture must stay where it was made. Each
        // line is copied, as a view may not outlive the call.
        previous_ = setDebugLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Captures can be nested as long as they end in reverse order, as local variables do: the
    // inner one puts the outer one's sink back.
    ~LogCapture() { setDebugLogSink(previous_); }
    std::vector<std::string> lines;

private:
    DebugLogSink previous_;
};

std::string readDataFile(const std::string& name) {
    // Opened as binary so that line ends arrive as they are in the file; the comparison is byte
    // for byte. If the file cannot be opened the result is empty, and the comparison fails.
    std::ifstream in(std::string(Z83_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

EqFileSnapshot startupSnapshot() {
    // 31 frequencies, one for each band in order of index.
    const double defaultFreqs[] = {20.1, 24.8, 31.3, 40.1, 49.6, 62.5,  80.3,  101,   125,  161,  202,
                                   250,  315,  397,  500,  630,  794,   1000,  1260,  1590, 2000, 2520,
                                   3170, 4000, 5040, 6350, 8000, 10100, 12500, 16000, 20200};
    EqFileSnapshot snapshot;
    // A flat equaliser: gain 0 and Q 1.0 in each band. The slope of 10.0 is on no ladder position,
    // so it is written as -1. The other fields keep the defaults of the struct.
    for (double freq : defaultFreqs)
        snapshot.bands.push_back(Peq{0, freq, 0.0, 1.0, 10.0});
    return snapshot;
}

TEST(EqFileWriterTest, StartUpStateMatchesTheHandWrittenFileByteForByte) {
    // Spaces, indentation and line ends count as well, so a change to the layout fails here even
    // when the values stay right.
    EXPECT_EQ(writeEqFile(startupSnapshot()), readDataFile("startup_export.xml"));
}

TEST(EqFileWriterTest, WritesPositionsAndOffsetsOfEditedValues) {
    auto snapshot = startupSnapshot();
    snapshot.preset = 3;
    snapshot.bypassed = true;
    // The values are type, frequency, gain, Q and slope. Gains run in steps of 0.2 from -24, so
    // -3.4 is position (24 - 3.4) / 0.2 = 103, and the 12.0 of the next band is the last one, 180.
    // 1000 Hz is position 204 of the frequency ladder.
    snapshot.bands[0] = Peq{2, 1000.0, -3.4, 0.71, 1.6};
    snapshot.bands[1] = Peq{1, 1000.5, 12.0, 3.33, 0.71};  // neither the frequency nor the Q is on its ladder
    // The volume runs in steps of 0.5 up to 0 at position 240, so -10.5 lies 21 steps below that,
    // at 219.
    snapshot.volume = -10.5;
    // The order in the braces is attack, release, threshold, ratio and depth, while the file puts
    // the threshold first. Thresholds of this stage count from -80, so -40 is position 40;
    // releases count from 2, so 32 is position 30; depths count from -15, so -15 is position 0.
    snapshot.drcdre = {0.1, 32, -40, 100, -15};
    // This stage's threshold counts from -51 instead, which makes -51 position 0. The attack runs
    // in steps of 0.1 from 0.1, so 99 is (99 - 0.1) / 0.1 = 989.
    snapshot.compressor = {99, 2, -51, 4.0};
    // The limiter has neither ratio nor depth. Its threshold also counts from -51, so 0 is
    // position 51, and an attack of 12.3 is position 122.
    snapshot.limiter = {12.3, 20, 0};
    const auto text = writeEqFile(snapshot);

    // Each fragment includes indentation and line ends and, for bands and stages, the opening tag.
    // That ties a value to its place: a bare position could be found elsewhere in the file.
    for (const char* expected : {
             "<param name=\"currEQIndex\">3</param>\n",
             "<param name=\"eqIsPass\">1</param>\n",
             "<eq index=\"0\">\n          <param name=\"type\">2</param>\n          <param name=\"freq\">204</param>\n"
             "          <param name=\"gain\">103</param>\n          <param name=\"q\">10</param>\n"
             "          <param name=\"s\">24</param>\n",
             "<eq index=\"1\">\n          <param name=\"type\">1</param>\n          <param name=\"freq\">-1</param>\n"
             "          <param name=\"gain\">180</param>\n          <param name=\"q\">-1</param>\n"
             "          <param name=\"s\">10</param>\n",
             "<param name=\"volume\">219</param>\n",
             "<drcdre>\n      <param name=\"threshold\">40</param>\n      <param name=\"attack\">0</param>\n"
             "      <param name=\"release\">30</param>\n      <param name=\"ratio\">40</param>\n"
             "      <param name=\"depth\">0</param>\n",
             "<compressor>\n      <param name=\"threshold\">0</param>\n      <param name=\"attack\">989</param>\n"
             "      <param name=\"release\">0</param>\n      <param name=\"ratio\">10</param>\n",
             "<limiter>\n      <param name=\"threshold\">51</param>\n      <param name=\"attack\">122</param>\n"
             "      <param name=\"release\">18</param>\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// Every band and dynamics value off its start-up value.
EqFileSnapshot editedSnapshot() {
    auto snapshot = startupSnapshot();
    snapshot.bypassed = true;
    for (std::size_t i = 0; i < snapshot.bands.size(); ++i) {
        // These Q values are on the Q ladder and on the slope ladder alike, so each can be used
        // for both and is written as a real position, not as -1.
        const double qs[] = {0.4, 0.71, 1.0, 1.6, 0.5};
        snapshot.bands[i].type = static_cast<std::int64_t>(i % 3);
        // Six positions a band lead from 0 at band 0 to 180 at band 30, the whole range of gains.
        // Taking the value from the position gives the very double that the reader computes, so
        // the comparison needs no tolerance.
        snapshot.bands[i].gain = PeqPostList::gainOfPosition(static_cast<int>(6 * i));
        snapshot.bands[i].q = qs[i % 5];
        // The slope takes the next entry of the list, so a band's Q and slope differ and a reader
        // that swapped them would be caught. Band 4 gets a Q of 0.5 and, after the wrap, a slope
        // of 0.4.
        snapshot.bands[i].s = qs[(i + 1) % 5];
    }
    // Again attack, release and threshold come first, so this stage has an attack of 12.3, a
    // release of 20 and a threshold of -47.
    snapshot.drcdre = {12.3, 20, -47, 8.4, 7};
    snapshot.compressor = {0.1, 32, -12, 100};
    snapshot.limiter = {99, 2, -51};
    return snapshot;
}

TEST(EqFileRoundTripTest, WrittenValuesReadBackExactly) {
    const auto snapshot = editedSnapshot();
    RecordingTarget target;
    ASSERT_EQ(readEqFile(writeEqFile(snapshot), target), EqFileRead::Ok);

    std::vector<std::string> expected{"bypass 1"};
    // The expected band lines are made by a second recording target from the original values, so
    // both sides are formatted the same way and differ only if a value does.
    RecordingTarget bands;
    for (std::size_t i = 0; i < snapshot.bands.size(); ++i)
        bands.setPeq(snapshot.bands[i], static_cast<int>(i));
    expected.insert(expected.end(), bands.calls.begin(), bands.calls.end());
    // Within a stage the lines follow the file's order, threshold first, not the order of the
    // struct. The volume in the file leads to no call at all.
    expected.insert(expected.end(), {"drcdre threshold -47.0", "drcdre attack 12.3", "drcdre release 20.0",
                                     "drcdre ratio 8.4", "drcdre depth 7.0", "compressor threshold -12.0",
                                     "compressor attack 0.1", "compressor release 32.0", "compressor ratio 100.0",
                                     "limiter threshold -51.0", "limiter attack 99.0", "limiter release 2.0"});
    EXPECT_THAT(target.calls, ElementsAreArray(expected));
}

// Under German settings printf writes "12,3": the file, the values read back and the log stay as in C.
TEST(EqFileRoundTripTest, SameFileAndValuesUnderADecimalCommaLocale) {
    const auto snapshot = editedSnapshot();
    // The file and the reading made here, before the locale changes, are the measure for
    // everything below.
    const std::string fileInC = writeEqFile(snapshot);
    RecordingTarget readInC;
    LogCapture logInC;
    ASSERT_EQ(readEqFile(fileInC, readInC), EqFileRead::Ok);

    // Made only now, so the first half has run under the usual locale. It stays in force until the
    // end of the test.
    const z83::test::DecimalCommaLocale german;
    ASSERT_TRUE(german.active());
    EXPECT_EQ(writeEqFile(snapshot), fileInC);
    RecordingTarget read;
    // Takes the log over from the first capture, whose lines therefore stay those of the first
    // reading. The two lists can then be compared.
    LogCapture log;
    ASSERT_EQ(readEqFile(fileInC, read), EqFileRead::Ok);
    // The same file is read twice. A reader that follows the locale would stop at the decimal
    // point or take other values, and the two lists would differ.
    EXPECT_EQ(read.calls, readInC.calls);
    EXPECT_EQ(log.lines, logInC.lines);
}

TEST(EqFileReaderTest, LogsTheBypassAndTheDrcdreThreshold) {
    LogCapture log;
    RecordingTarget target;
    ASSERT_EQ(readEqFile(writeEqFile(startupSnapshot()), target), EqFileRead::Ok);
    // The list must hold these two lines and no others. The bypass is logged as a number, and the
    // threshold as the value and not as its position: -80 + 20 = -60.
    EXPECT_THAT(log.lines, ElementsAre("isByPass:0.0", "threshold:-60.0"));
}

// A file with an EQ module holding `bands` and, when given, an Extended module holding `extended`.
std::string fileWith(const std::string& bands, const std::string& extended = "", const std::string& root = "Tarn_DSP",
                     const std::string& bypass = "1") {
    // The order of the two parameters matters, because the reader takes the bypass from the second
    // one by its place; a file in the table below leaves their names out and is still read.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root +
                       " model=\"Z83\" version=\"1.0\">\n<module name=\"EQ\"><eqGroup>"
                       "<param name=\"currEQIndex\">-1</param><param name=\"eqIsPass\">" +
                       bypass + "</param><eqList>" + bands + "</eqList></eqGroup></module>\n";
    // Left out altogether when empty, which makes a file with a single module. The reader refuses
    // such a file, so cases that should succeed pass at least a volume.
    if (!extended.empty())
        text += "<module name=\"Extended\">" + extended + "</module>\n";
    return text + "</" + root + ">";
}

TEST(EqFileReaderTest, ASlopeOffTheLadderLeavesTheBandsSlopeAsItIs) {
    RecordingTarget target;
    // The start-up slope is exported as -1 and imported back unchanged, not as the ladder's first entry.
    ASSERT_EQ(readEqFile(writeEqFile(startupSnapshot()), target), EqFileRead::Ok);
    ASSERT_GE(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[1], "peq 0 type 0 freq 20.1 gain 0.0 q 1.0 s 10.0");
    // A band whose slope is on the ladder keeps it the same way; other positions still clamp.
    target.calls.clear();
    // A different slope from the one before, so that a fixed value in the reader could not pass
    // for the band's own.
    target.slopeBefore = 0.71;
    const std::string band =
        "<eq index=\"0\"><param name=\"type\">1</param><param name=\"freq\">0</param>"
        "<param name=\"gain\">120</param><param name=\"q\">16</param><param name=\"s\">%S</param></eq>";
    // Only -1 means "leave it". -2 is below the ladder and becomes its first entry, 0.4, and 99 is
    // above it and becomes the last, 1.6.
    for (const auto& [position, slope] : {std::pair{"-1", "0.71"}, {"-2", "0.4"}, {"99", "1.6"}}) {
        target.calls.clear();
        std::string text = band;
        text.replace(text.find("%S"), 2, position);
        ASSERT_EQ(readEqFile(fileWith(text, "<param name=\"volume\">240</param>"), target), EqFileRead::Ok);
        ASSERT_EQ(target.calls.size(), 2u);
        EXPECT_THAT(target.calls[1], ::testing::EndsWith(std::string(" s ") + slope)) << position;
    }
}

// Belongs together with the line below it, which is what the reader must make of this band:
// frequency position 204 is 1000 Hz, gain position 130 is -24 + 130 * 0.2 = 2.0, Q position 16 is
// 1.0 and slope position 10 is 0.71. Change both or neither.
const std::string oneBand =
    "<eq index=\"3\"><param name=\"type\">1</param><param name=\"freq\">204</param><param name=\"gain\">130</param>"
    "<param name=\"q\">16</param><param name=\"s\">10</param></eq>";
const std::string oneBandCall = "peq 3 type 1 freq 1000.0 gain 2.0 q 1.0 s 0.71";
// The reader looks at the dynamics only when the first parameter of the second module is the
// volume, so the cases put this in front of their stages.
const std::string volumeParam = "<param name=\"volume\">240</param>";

// A row gives the file and the three things it must lead to: the result, the calls on the target
// and the remarks for the user. A refused file has no calls; a file taken exactly as written has
// no remarks.
struct ReadCase {
    const char* name;
    std::string xml;
    EqFileRead result;
    std::vector<std::string> calls;
    // What the user is told: each clamped or skipped value of an applied file ("band 31 gain 999 -> 12.0",
    // "skipped 31"), or why a settings file is refused ("band 4 gain \"120.5\"", "eqIsPass missing").
    std::vector<std::string> told = {};
};

// Turns either outcome of the planner into short lines, so that the table can list them as text.
std::vector<std::string> toldOf(const std::variant<EqFilePlan, EqFileFailure>& planned) {
    std::vector<std::string> told;
    // Gives nothing for values that belong to no band, such as the bypass or the dynamics. The
    // numbers count from 1, so the band with index 30 in the file appears as "band 31".
    const auto band = [](std::optional<int> number) {
        return number ? "band " + std::to_string(*number) + " " : std::string();
    };
    if (const auto* failure = std::get_if<EqFileFailure>(&planned)) {
        // Only a file that is XML but not a settings file has a place to name. For text that is
        // not XML the list stays empty.
        if (failure->error == EqFileRead::NotSettingsFile)
            told.push_back(band(failure->band) + failure->element +
                           (failure->text ? " \"" + *failure->text + "\"" : std::string(" missing")));
        return told;
    }
    // A skipped band is named by its index as written in the file, which starts at 0, since it is
    // no band of the device. A clamped value is given as its written position and the value it
    // became, as in "gain 999 -> 12.0".
    for (const auto& note : std::get<EqFilePlan>(planned).notes)
        told.push_back(note.kind == EqFileNote::Kind::SkippedBand
                           ? "skipped " + note.text
                           : band(note.band) + note.element + " " + note.text + " -> " + doubleText(note.value));
    return told;
}

class EqFileReaderCases : public ::testing::TestWithParam<ReadCase> {};

// A file is applied whole or not at all, and what it could not take as written is named.
TEST_P(EqFileReaderCases, AppliesTheWholeFileOrNothingAndNamesWhatItChanged) {
    RecordingTarget target;
    // Reading and planning each start from the same text, so the calls and the remarks are checked
    // independently of each other.
    EXPECT_EQ(readEqFile(GetParam().xml, target), GetParam().result);
    // For a refused file the expected list is empty, even when good bands come before the bad one.
    // This is what catches a reader that applies values while it is still parsing.
    EXPECT_THAT(target.calls, ElementsAreArray(GetParam().calls));
    EXPECT_THAT(toldOf(planEqFile(GetParam().xml)), ElementsAreArray(GetParam().told));
}

// A missing parameter counts as position 0, so a band without a gain gets -24.0. Whole positions
// outside the ladder are clamped and named, but text that is no whole number refuses the file. The
// dynamics, apart from the ratio, take fractions: threshold 20.25 gives -80 + 20.25 = -59.75, and
// attack 34.96 gives 3.596, rounded to 3.6. A parameter's name counts only in double quotes and as
// its sole attribute. Entities declared in the file are not replaced, so they fail as numbers.
INSTANTIATE_TEST_SUITE_P(
    Files, EqFileReaderCases,
    ::testing::Values(
        ReadCase{"NoTypeParamIsPeaking",
                 fileWith("<eq index=\"3\"><param name=\"freq\">204</param><param name=\"gain\">130</param>"
                          "<param name=\"q\">16</param><param name=\"s\">10</param></eq>",
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 3 type 0 freq 1000.0 gain 2.0 q 1.0 s 0.71"}},
        ReadCase{"NoGainParamIsMinus24",
                 fileWith("<eq index=\"3\"><param name=\"type\">1</param><param name=\"freq\">204</param>"
                          "<param name=\"q\">16</param><param name=\"s\">10</param></eq>",
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 3 type 1 freq 1000.0 gain -24.0 q 1.0 s 0.71"}},
        ReadCase{"EmptyBandStartsAtTheFirstEntries",
                 fileWith("<eq index=\"0\"></eq>", volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 0 type 0 freq 19.7 gain -24.0 q 0.4 s 0.4"}},
        ReadCase{"SingleQuotedNameIsIgnored",
                 fileWith("<eq index=\"3\"><param name=\"type\">1</param><param name=\"freq\">204</param>"
                          "<param name='gain'>130</param><param name=\"q\">16</param><param name=\"s\">10</param></eq>",
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 3 type 1 freq 1000.0 gain -24.0 q 1.0 s 0.71"}},
        ReadCase{"SecondAttributeIsIgnored",
                 fileWith("<eq index=\"3\"><param name=\"type\">1</param><param name=\"freq\">204</param>"
                          "<param name=\"gain\" unit=\"dB\">130</param><param name=\"q\">16</param>"
                          "<param name=\"s\">10</param></eq>",
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 3 type 1 freq 1000.0 gain -24.0 q 1.0 s 0.71"}},
        ReadCase{"UnknownNameIsIgnoredAndLaterParamsOverride",
                 fileWith("<eq index=\"3\"><param name=\"type\">1</param><param name=\"freq\">204</param>"
                          "<param name=\"gain\">130</param><param name=\"q\">16</param><param name=\"s\">10</param>"
                          "<param name=\"colour\">x</param><param name=\"gain\">100</param></eq>",
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 3 type 1 freq 1000.0 gain -4.0 q 1.0 s 0.71"}},
        ReadCase{
            "OutOfRangePositionsAreClampedHigh",
            fileWith("<eq index=\"30\"><param name=\"type\">7</param><param name=\"freq\">400</param>"
                     "<param name=\"gain\">999</param><param name=\"q\">101</param><param name=\"s\">25</param></eq>",
                     volumeParam),
            EqFileRead::Ok,
            {"bypass 1", "peq 30 type 2 freq 20600.0 gain 12.0 q 128.0 s 1.6"},
            {"band 31 type 7 -> 2.0", "band 31 freq 400 -> 20600.0", "band 31 gain 999 -> 12.0",
             "band 31 q 101 -> 128.0", "band 31 s 25 -> 1.6"}},
        ReadCase{
            "OutOfRangePositionsAreClampedLow",
            fileWith("<eq index=\"0\"><param name=\"type\">-1</param><param name=\"freq\">-1</param>"
                     "<param name=\"gain\">-5</param><param name=\"q\">-1</param><param name=\"s\">-2</param></eq>",
                     volumeParam),
            EqFileRead::Ok,
            {"bypass 1", "peq 0 type 0 freq 19.7 gain -24.0 q 0.4 s 0.4"},
            {"band 1 type -1 -> 0.0", "band 1 freq -1 -> 19.7", "band 1 gain -5 -> -24.0", "band 1 q -1 -> 0.4",
             "band 1 s -2 -> 0.4"}},
        ReadCase{"OnlyABandsOwnChildParamsAreItsValues",
                 fileWith("<eq index=\"3\"><extra><param name=\"gain\">130</param></extra>"
                          "<eq index=\"4\"><param name=\"gain\">130</param></eq></eq>",
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", "peq 3 type 0 freq 19.7 gain -24.0 q 0.4 s 0.4",
                  "peq 4 type 0 freq 19.7 gain 2.0 q 0.4 s 0.4"}},
        ReadCase{"BandIndexOutside0To30IsSkipped",
                 fileWith("<eq index=\"31\"><param name=\"gain\">130</param></eq><eq index=\"-1\"></eq>" + oneBand,
                          volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", oneBandCall},
                 {"skipped 31", "skipped -1"}},
        ReadCase{"BandWithoutIndexAppliesNothingOfTheBandsBeforeIt",
                 fileWith(oneBand + "<eq><param name=\"gain\">130</param></eq>" + oneBand, volumeParam),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"eq/@index missing"}},
        ReadCase{"BandWithTwoIndexesFails",
                 fileWith("<eq index=\"1\" index=\"2\"></eq>", volumeParam),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"eq/@index \"2\""}},
        ReadCase{"FractionalPositionFails",
                 fileWith("<eq index=\"3\"><param name=\"gain\">120.5</param></eq>", volumeParam),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"band 4 gain \"120.5\""}},
        ReadCase{
            "PositionBeyondAnIntegerFails",
            fileWith(oneBand + "<eq index=\"5\"><param name=\"gain\">99999999999999999999</param></eq>", volumeParam),
            EqFileRead::NotSettingsFile,
            {},
            {"band 6 gain \"99999999999999999999\""}},
        ReadCase{"FractionalIndexFails",
                 fileWith("<eq index=\"3.0\"></eq>", volumeParam),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"eq/@index \"3.0\""}},
        ReadCase{"BypassOtherThanOneIsOff",
                 fileWith(oneBand, volumeParam, "Tarn_DSP", "2"),
                 EqFileRead::Ok,
                 {"bypass 0", oneBandCall},
                 {"eqIsPass 2 -> 0.0"}},
        ReadCase{"BypassAsDecimalOne",
                 fileWith(oneBand, volumeParam, "Tarn_DSP", " 1.0 "),
                 EqFileRead::Ok,
                 {"bypass 1", oneBandCall}},
        ReadCase{"BypassNotANumberFails",
                 fileWith(oneBand, volumeParam, "Tarn_DSP", "yes"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"eqIsPass \"yes\""}},
        ReadCase{"OnlyTheFirstModuleAppliesNothing",
                 fileWith(oneBand),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"module[2]/param[1] missing"}},
        ReadCase{"RootOfAnotherNameAppliesNothing",
                 fileWith(oneBand, volumeParam, "Other_DSP"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"Tarn_DSP missing"}},
        ReadCase{"RootAttributesAreIgnored",
                 "<Tarn_DSP model=\"X1\"><module><eqGroup><param>x</param><param>0</param></eqGroup></module>"
                 "<module><param name=\"volume\">1</param></module></Tarn_DSP>",
                 EqFileRead::Ok,
                 {"bypass 0"}},
        ReadCase{"NotXml", "EQ settings: band 1 at 1000 Hz", EqFileRead::NotXml, {}},
        ReadCase{"Empty", "", EqFileRead::NotXml, {}},
        ReadCase{"UnclosedElement", fileWith(oneBand, volumeParam).substr(0, 200), EqFileRead::NotXml, {}},
        ReadCase{"DynamicsOutOfRangeAreClamped",
                 fileWith("", volumeParam +
                                  "<drcdre><param name=\"threshold\">41</param><param name=\"attack\">5000</param>"
                                  "<param name=\"release\">45</param><param name=\"ratio\">99</param>"
                                  "<param name=\"depth\">-5</param></drcdre>"
                                  "<compressor><param name=\"threshold\">-3</param><param name=\"attack\">-50</param>"
                                  "<param name=\"release\">45</param><param name=\"ratio\">-1</param></compressor>"
                                  "<limiter><param name=\"threshold\">60</param><param name=\"attack\">989.4</param>"
                                  "<param name=\"release\">45</param></limiter>"),
                 EqFileRead::Ok,
                 {"bypass 1", "drcdre threshold -40.0", "drcdre attack 99.0", "drcdre release 32.0",
                  "drcdre ratio 100.0", "drcdre depth -15.0", "compressor threshold -51.0", "compressor attack 0.1",
                  "compressor release 32.0", "compressor ratio 1.0", "limiter threshold 0.0", "limiter attack 99.0",
                  "limiter release 32.0"},
                 {"drcdre threshold 41 -> -40.0", "drcdre attack 5000 -> 99.0", "drcdre release 45 -> 32.0",
                  "drcdre ratio 99 -> 100.0", "drcdre depth -5 -> -15.0", "compressor threshold -3 -> -51.0",
                  "compressor attack -50 -> 0.1", "compressor release 45 -> 32.0", "compressor ratio -1 -> 1.0",
                  "limiter threshold 60 -> 0.0", "limiter release 45 -> 32.0"}},
        ReadCase{"ClampedReleaseAndSkippedBandAreBothNamed",
                 fileWith(oneBand + "<eq index=\"31\"></eq>",
                          volumeParam + "<limiter><param name=\"release\">45</param></limiter>"),
                 EqFileRead::Ok,
                 {"bypass 1", oneBandCall, "limiter release 32.0"},
                 {"skipped 31", "limiter release 45 -> 32.0"}},
        ReadCase{"InfiniteAttackAppliesNothing",
                 fileWith(oneBand, volumeParam + "<compressor><param name=\"attack\">inf</param></compressor>"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"compressor attack \"inf\""}},
        ReadCase{"NanThresholdAppliesNothing",
                 fileWith(oneBand, volumeParam + "<limiter><param name=\"threshold\">nan</param></limiter>"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"limiter threshold \"nan\""}},
        ReadCase{"DepthBeyondADoubleAppliesNothing",
                 fileWith(oneBand, volumeParam + "<drcdre><param name=\"depth\">1e400</param></drcdre>"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"drcdre depth \"1e400\""}},
        ReadCase{"DynamicsAcceptFractionsInFileOrderAndIgnoreOtherNames",
                 fileWith("", volumeParam +
                                  "<drcdre><param name=\"depth\">15.5</param><param name=\"threshold\">20.25</param>"
                                  "<param name=\"gain\">1</param></drcdre>"
                                  "<compressor><param name=\"depth\">3</param><param name=\"attack\">34.96</param>"
                                  "</compressor><limiter><param name=\"ratio\">3</param></limiter>"),
                 EqFileRead::Ok,
                 {"bypass 1", "drcdre depth 0.5", "drcdre threshold -59.75", "compressor attack 3.6"}},
        ReadCase{"RatioMustBeWhole",
                 fileWith("", volumeParam + "<compressor><param name=\"ratio\">1.5</param></compressor>"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"compressor ratio \"1.5\""}},
        ReadCase{"FirstExtendedParamNotVolumeLeavesDynamicsAlone",
                 fileWith(oneBand, "<param name=\"gain\">240</param><drcdre><param name=\"depth\">3</param></drcdre>"),
                 EqFileRead::Ok,
                 {"bypass 1", oneBandCall}},
        ReadCase{"SingleQuotedVolumeLeavesDynamicsAlone",
                 fileWith(oneBand, "<param name='volume'>240</param><drcdre><param name=\"depth\">3</param></drcdre>"),
                 EqFileRead::Ok,
                 {"bypass 1", oneBandCall}},
        ReadCase{"CrLfLinesAndEscapesKeepTheQuoteRule",
                 "<?xml version=\"1.0\"?>\r\n<Tarn_DSP note=\"a&amp;b&#10;\">\r\n<module><eqGroup>\r\n<param>&lt;x&gt;"
                 "</param>\r\n<param>\r\n1\r\n</param>\r\n<eqList><eq index=\"2\">\r\n<param name=\"gain\">"
                 "\r\n121\r\n</param>\r\n<param name='q'>3</param>\r\n</eq></eqList></eqGroup></module>\r\n"
                 "<module><param\r\n  name = \"volume\">0</param></module></Tarn_DSP>\r\n",
                 EqFileRead::Ok,
                 {"bypass 1", "peq 2 type 0 freq 19.7 gain 0.2 q 0.4 s 0.4"}},
        ReadCase{"ByteOrderMarkIsSkipped",
                 "\xEF\xBB\xBF" + fileWith(oneBand, volumeParam),
                 EqFileRead::Ok,
                 {"bypass 1", oneBandCall}},
        ReadCase{"ExternalEntityIsNeverLoaded",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE Tarn_DSP [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>\n" +
                     fileWith("<eq index=\"3\"><param name=\"gain\">&x;</param></eq>", volumeParam)
                         .substr(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n").size()),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"band 4 gain \"&x;\""}},
        ReadCase{"InternalEntitiesAreNotExpanded",
                 "<!DOCTYPE Tarn_DSP [<!ENTITY one \"1\">]>\n" + fileWith(oneBand, volumeParam, "Tarn_DSP", "&one;"),
                 EqFileRead::NotSettingsFile,
                 {},
                 {"eqIsPass \"&one;\""}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dsp_panel
