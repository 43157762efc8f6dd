/*
 * Checks the files a measurement is saved to: the text table and the impulse WAV. The table is
 * compared with its exact text and then fed to the target curve reader and the fit's detection, so
 * a change of its format must suit those readers too. The write tests look at the folder
 * afterwards, because a failed write must leave neither a partial nor a temporary file. Every test
 * works in a folder of its own that the fixture makes and removes.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "measure/MeasurementFile.h"
#include "ui/eqtext/TargetCurveReader.h"
#include "ui/fit/MeasurementCorrection.h"

namespace z83::measure {
namespace {

namespace fs = std::filesystem;

class MeasurementFileTest : public ::testing::Test {
protected:
    // Clears the folder first, since a run that was killed may have left one under the same
    // process id, and stray files would upset the tests that list the folder.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("measurement_file_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A directory is listed in no particular order, so a caller that expects more than one name
    // must sort them.
    std::vector<fs::path> files() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename());
        return names;
    }

    fs::path folder_;
};

// The values exercise the table's fixed decimals: 78.126 has to round to 78.13, and whole numbers
// have to be padded with zeros.
Curve curve() {
    return {{20, 1000.5, 20000}, {85.25, 90, 78.126}, {-170.5, 0, 179.99}};
}

MeasurementInfo info() {
    MeasurementInfo info;
    info.output = "alsa_output.usb-Z83";
    // The line break is deliberate: written as it is, the second half would become a line without
    // the leading asterisk and spoil the table's head, so it must come out as a space.
    info.input = "UMIK-1\nsecond line";
    info.sweep = "standard, 5.5 s, 10-22800 Hz, -12 dBFS RMS, 2 sweeps";
    info.calibration = "7001234.txt";
    info.date = "2027-01-04T05:00:00Z";
    info.smoothing = "1/6 octave";
    info.absolute = true;
    return info;
}

TEST_F(MeasurementFileTest, TableNamesItsOriginAndIsReadByTheFitAsAMeasurement) {
    const auto text = measurementTableText(curve(), info());
    EXPECT_EQ(text, "* Output: alsa_output.usb-Z83\n"
                    "* Input: UMIK-1 second line\n"
                    "* Sweep: standard, 5.5 s, 10-22800 Hz, -12 dBFS RMS, 2 sweeps\n"
                    "* Calibration: 7001234.txt\n"
                    "* Date: 2027-01-04T05:00:00Z\n"
                    "* Smoothing: 1/6 octave\n"
                    "* Levels: dB SPL\n"
                    "Freq(Hz) SPL(dB) Phase(degrees)\n"
                    "20.000 85.25 -170.50\n"
                    "1000.500 90.00 0.00\n"
                    "20000.000 78.13 179.99\n");

    namespace target = dsp_panel::target_curve;
    const auto read = target::readTargetFile(text);
    ASSERT_TRUE(std::holds_alternative<target::TargetTable>(read));
    const auto& table = std::get<target::TargetTable>(read);
    EXPECT_EQ(table.frequencies, (std::vector<double>{20, 1000.5, 20000}));
    ASSERT_EQ(table.columns.size(), 2u);
    // Compared with 78.13, not 78.126, because the reader sees only the two decimals that were
    // written.
    EXPECT_EQ(table.columns[0], (std::vector<double>{85.25, 90, 78.13}));
    // The frequency column's heading is not among the names, so names[0] belongs to columns[0].
    EXPECT_EQ(table.names, (std::vector<std::string>{"SPL(dB)", "Phase(degrees)"}));
    EXPECT_TRUE(dsp_panel::target_fit::detect(target::curveOf(table, 0), table.names[0]).measurement());
}

TEST_F(MeasurementFileTest, WritesWholeFilesAndLeavesNothingBehindOnFailure) {
    const auto path = folder_ / "room.txt";
    { std::ofstream(path) << "an older measurement"; }
    EXPECT_EQ(writeMeasurementTable(path, curve(), info()), std::nullopt);
    EXPECT_EQ(contents(path), measurementTableText(curve(), info()));
    // The older file was replaced, and no temporary file is left beside it.
    EXPECT_EQ(files(), std::vector<fs::path>{"room.txt"});
    // A new file gets the usual mode, not the temporary file's 0600.
    const mode_t mask = umask(022);
    EXPECT_EQ(writeMeasurementTable(folder_ / "new.txt", curve(), info()), std::nullopt);
    umask(mask);
    EXPECT_EQ(fs::status(folder_ / "new.txt").permissions(), fs::perms(0644));
    fs::remove(folder_ / "new.txt");

    const auto missing = writeMeasurementTable(folder_ / "no such folder" / "room.txt", curve(), info());
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(englishText(*missing).find("no such folder"), std::string::npos) << englishText(*missing);

    // A folder in the way of the rename: the write fails and no temporary file stays.
    fs::create_directories(folder_ / "taken.txt" / "inside");
    // A file cannot be renamed over a folder, so this fails at the last step, when the temporary
    // file has already been written and has to be removed.
    EXPECT_TRUE(writeMeasurementTable(folder_ / "taken.txt", curve(), info()).has_value());
    EXPECT_TRUE(writeImpulseWav(folder_ / "taken.txt", {0.5f}, 48000).has_value());
    auto left = files();
    std::sort(left.begin(), left.end());
    // This also shows that the write into the missing folder did not create it.
    EXPECT_EQ(left, (std::vector<fs::path>{"room.txt", "taken.txt"}));
}

TEST_F(MeasurementFileTest, ImpulseIsAFloatWavAtItsRate) {
    // 1e-6 is far below one step of 16-bit samples, about 3e-5, so it would be lost in an integer
    // format.
    const std::vector<float> impulse{0.0f, 1.0f, -0.25f, 0.125f, 1e-6f};
    const auto path = folder_ / "impulse.wav";
    ASSERT_EQ(writeImpulseWav(path, impulse, 44100), std::nullopt);
    SF_INFO format{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &format);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(format.samplerate, 44100);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    // One frame more than expected, so a file that is too long would show in the count that is
    // read.
    std::vector<float> read(impulse.size() + 1);
    EXPECT_EQ(sf_readf_float(file, read.data(), static_cast<sf_count_t>(read.size())),
              static_cast<sf_count_t>(impulse.size()));
    sf_close(file);
    read.resize(impulse.size());
    // Exact equality is right here: 32-bit floats are stored without conversion.
    EXPECT_EQ(read, impulse);
}

}  // namespace
}  // namespace z83::measure
