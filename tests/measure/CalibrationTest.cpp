/*
 * Checks how calibration text becomes a table, how damaged input is refused, and how the table
 * turns into a correction. Most tests pass text straight to readCalibration; the file tests go
 * through loadCalibration, which yields a Reason in place of a line-numbered failure. Each
 * table-driven test names its case with a trace, and a failed ASSERT ends the whole test, so later
 * cases are then not run. The locale test changes state of the whole process and puts it back
 * before it compares anything.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "measure/Calibration.h"

namespace z83::measure {
namespace {

// A failure is reported with its message and an empty Calibration is returned, so the caller's
// comparisons go on and fail normally instead of std::get throwing on the wrong alternative.
Calibration readOk(std::string_view text) {
    auto result = readCalibration(text);
    if (auto* failure = std::get_if<CalibrationReadFailure>(&result))
        ADD_FAILURE() << calibrationFailureMessage(*failure, "file");
    return std::holds_alternative<Calibration>(result) ? std::get<Calibration>(result) : Calibration{};
}

TEST(CalibrationTest, TheThreeFormsAreRead) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> frequencies;
        std::vector<double> deviation;
        std::vector<double> phase;
        std::optional<double> sensitivity;
        const char* serial;
    };
    // In the microphone header the sensitivity is the factor less the gain: -0.8643 - 18 =
    // -18.8643. The reference level line gives its -38.6 unchanged. A file with two columns must
    // leave the phase empty rather than fill it with zeros, and one without a serial gives an
    // empty string.
    const Case cases[] = {
        {"USB microphone header",
         "\"Sens Factor =-.8643dB, AGain =18dB, SERNO: 7001234\"\r\n10.054\t-2.3\r\n"
         "1000.0\t0.0\r\n20000\t1.25\r\n",
         {10.054, 1000, 20000},
         {-2.3, 0, 1.25},
         {},
         -18.8643,
         "7001234"},
        {"reference level line, three columns",
         "*1000Hz -38.6\n20 -1.5 3\n1000 0 0\n16000 +2.5 -12.5\n",
         {20, 1000, 16000},
         {-1.5, 0, 2.5},
         {3, 0, -12.5},
         -38.6,
         ""},
        {"CSV with a header and comments",
         "# measured 2026\nFrequency,dB\n20,-1\n1000,0.0\n20000,-3e0\n",
         {20, 1000, 20000},
         {-1, 0, -3},
         {},
         std::nullopt,
         ""},
        {"semicolons and a BOM",
         "\xEF\xBB\xBF"
         "20;-1\n\n1000;0\n",
         {20, 1000},
         {-1, 0},
         {},
         std::nullopt,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto calibration = readOk(c.text);
        EXPECT_EQ(calibration.frequencies, c.frequencies);
        EXPECT_EQ(calibration.deviationDb, c.deviation);
        EXPECT_EQ(calibration.phaseDegrees, c.phase);
        // This has to stop the test on a mismatch, because the value is dereferenced below
        // whenever the case expects one.
        ASSERT_EQ(calibration.sensitivityDbfs.has_value(), c.sensitivity.has_value());
        if (c.sensitivity) {
            EXPECT_NEAR(*calibration.sensitivityDbfs, *c.sensitivity, 1e-12);
        }
        EXPECT_EQ(calibration.serial, c.serial);
    }
}

TEST(CalibrationTest, ADamagedFileIsRefusedNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        CalibrationReadFailure expected;
    };
    const std::vector<Case> cases{
        {"a word in a row", "20 -1\n1000 abc\n", {CalibrationReadError::BadRow, 2}},
        {"text after the rows", "20 -1\n1000 0\nend of file\n", {CalibrationReadError::BadRow, 3}},
        {"one field", "* comment\n20\n", {CalibrationReadError::BadRow, 2}},
        {"four fields", "20 -1 0 5\n", {CalibrationReadError::BadRow, 1}},
        {"columns change", "20 -1\n1000 0 0\n", {CalibrationReadError::ColumnCount, 2}},
        {"frequency falls", "20 -1\n1000 0\n900 0\n", {CalibrationReadError::NotIncreasing, 3}},
        {"frequency repeats", "20 -1\n20 0\n", {CalibrationReadError::NotIncreasing, 2}},
        {"zero hertz", "0 -1\n", {CalibrationReadError::BadValue, 1}},
        {"deviation out of range", "20 -1\n1000 150\n", {CalibrationReadError::BadValue, 2}},
        {"no rows", "\"Sens Factor =-1dB, SERNO: 1\"\n", {CalibrationReadError::Empty, 0}},
        {"not text", std::string("20 -1\n\0\x01", 8), {CalibrationReadError::NotText, 0}},
        {"too large",
         std::string(static_cast<std::size_t>(kMaxCalibrationFileBytes) + 1, ' '),
         {CalibrationReadError::TooLarge, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = readCalibration(c.text);
        ASSERT_TRUE(std::holds_alternative<CalibrationReadFailure>(result));
        EXPECT_EQ(std::get<CalibrationReadFailure>(result), c.expected);
    }
    const auto message = calibrationFailureMessage({CalibrationReadError::BadRow, 12}, "umik-1.txt");
    // rfind with position 0 can match only at the start, so this demands a prefix and not just an
    // occurrence.
    EXPECT_EQ(message.rfind("umik-1.txt, line 12: ", 0), 0u) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos);
}

// The correction is the deviation with its sign turned. Halfway in log frequency between 100 and
// 1000 Hz, at about 316 Hz, the deviation is (2 - 4) / 2 = -1, so the correction is +1 dB. At
// about 3162 Hz it is (-4 - 40) / 2 = -22, and the boost of 22 is held at 20 dB. Outside the table
// the end values apply, as at 20 Hz and 20000 Hz; the phase has its sign turned too but is not
// capped.
TEST(CalibrationTest, CorrectionTakesTheDeviationOutInterpolatedInLogFrequencyAndCapsTheBoost) {
    Calibration calibration;
    calibration.frequencies = {100, 1000, 10000};
    calibration.deviationDb = {2, -4, -40};
    calibration.phaseDegrees = {10, 0, -20};
    struct Case {
        double frequency, db, degrees;
    };
    for (const Case& c : {Case{20, -2, -10}, Case{100, -2, -10}, Case{std::sqrt(1e5), 1, -5}, Case{1000, 4, 0},
                          Case{std::sqrt(1e7), 20, 10}, Case{20000, 20, 20}}) {
        SCOPED_TRACE(c.frequency);
        EXPECT_NEAR(calibrationCorrectionDb(calibration, c.frequency), c.db, 1e-9);
        EXPECT_NEAR(calibrationCorrectionDegrees(calibration, c.frequency), c.degrees, 1e-9);
    }
}

TEST(CalibrationTest, FilesAreLoadedOrRefusedByName) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = fs::temp_directory_path() / ("calibration_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // can be read at once.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // Nothing ever opens the other end. An ordinary blocking open for reading would wait for a
    // writer and hang the test, so a loader that returns has avoided that.
    const auto pipe = [&](const char* name) {
        mkfifo((folder / name).c_str(), 0600);
        return folder / name;
    };
    const auto good = loadCalibration(write("7001234.txt", "\"Sens Factor =-1dB, SERNO: 7001234\"\n20 -1\n1000 0\n"));
    ASSERT_TRUE(std::holds_alternative<Calibration>(good));
    EXPECT_EQ(std::get<Calibration>(good).serial, "7001234");

    struct Case {
        const char* name;
        fs::path path;
        std::string says;
    };
    const Case cases[] = {
        {"damaged", write("damaged.txt", "20 -1\n30 x\n"), "damaged.txt, line 2: "},
        {"missing", folder / "missing.txt", "missing.txt: the calibration file cannot be opened"},
        {"too large", write("large.txt", std::string(static_cast<std::size_t>(kMaxCalibrationFileBytes) + 10, '1')),
         "large.txt: the file is larger"},
        // Refused at once, never waited on.
        {"a pipe", pipe("pipe.txt"), "pipe.txt: the calibration file cannot be read: "},
        {"a folder", folder, folder.filename().string() + ": the calibration file cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = loadCalibration(c.path);
        ASSERT_TRUE(std::holds_alternative<Reason>(result));
        const std::string text = englishText(std::get<Reason>(result));
        // Only the start of the message is fixed; what follows may hold the system's own words for
        // the error.
        EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
    }
    fs::remove_all(folder);
}

TEST(CalibrationTest, NumbersReadTheSameWhateverTheProcessLocale) {
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, so a parser that follows the locale would stop at the point
    // and read 20.5 as 20. When the locale is not installed the call changes nothing, so skipping
    // needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    const auto calibration = readOk("\"Sens Factor =-1.5dB, SERNO: 1\"\n20.5 -1.25\n");
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(calibration.frequencies, std::vector<double>{20.5});
    EXPECT_EQ(calibration.deviationDb, std::vector<double>{-1.25});
    // The header names no gain, yet 18 dB is still taken off: -1.5 - 18 = -19.5.
    EXPECT_EQ(calibration.sensitivityDbfs, -19.5);
}

}  // namespace
}  // namespace z83::measure
