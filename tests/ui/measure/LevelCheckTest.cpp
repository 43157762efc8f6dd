// The level check's reading: the meter's band, the advice and the refusal of a clipping level, from a
// peak and an SNR and from a recording of the check's own signal.
#include "ui/measure/LevelCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace dsp_panel::measure_window {
namespace {

struct LevelCase {
    std::string name;
    double peakDbfs;
    double snrDb;
    LevelBand band;
    LevelAdvice advice;
    bool clipped;
};

class LevelBandsTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelBandsTest, BandAdviceAndClipping) {
    const LevelCase& c = GetParam();
    const LevelReading reading = classifyLevel(c.peakDbfs, c.snrDb);
    EXPECT_EQ(reading.band, c.band);
    EXPECT_EQ(reading.advice, c.advice);
    EXPECT_EQ(reading.clipped, c.clipped);
    EXPECT_NEAR(reading.headroomDb, std::max(0.0, -c.peakDbfs), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelBandsTest,
    ::testing::Values(LevelCase{"Silent", -90, 0, LevelBand::tooQuiet, LevelAdvice::raiseVolume, false},
                      LevelCase{"JustTooQuiet", -40.1, 80, LevelBand::tooQuiet, LevelAdvice::raiseVolume, false},
                      LevelCase{"QuietestGood", -40, 80, LevelBand::good, LevelAdvice::none, false},
                      LevelCase{"Good", -18, 60, LevelBand::good, LevelAdvice::none, false},
                      LevelCase{"LoudestGood", -3, 60, LevelBand::good, LevelAdvice::none, false},
                      LevelCase{"LoudWithHeadroom", -2, 60, LevelBand::tooLoud, LevelAdvice::lowerVolume, false},
                      LevelCase{"Clipped", -0.5, 60, LevelBand::tooLoud, LevelAdvice::lowerVolume, true},
                      LevelCase{"UnderTheNoise", -20, 25, LevelBand::tooQuiet, LevelAdvice::moveCloser, false}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// The check's signal through a gain and white noise: the reading finds the peak and the SNR it was given.
TEST(LevelReadingTest, ReadsPeakAndSnrOfARecording) {
    constexpr int kRate = 48000;
    const LevelSignal signal = levelCheckSignal(kRate, -12);
    constexpr double kGain = 0.5;
    constexpr double kNoiseRms = 1e-4;
    constexpr std::size_t kLatency = 1500;
    std::vector<float> recording(signal.signal.size() + signal.tailSamples, 0.0F);
    for (std::size_t i = 0; i < signal.signal.size(); ++i)
        recording[i + kLatency] = static_cast<float>(signal.signal[i] * kGain);
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, kNoiseRms);
    for (float& sample : recording)
        sample += static_cast<float>(noise(random));

    const LevelReading reading = readLevel(signal, recording);
    // A sine at -12 dBFS RMS peaks at -9 dBFS; the gain takes 6 dB off.
    EXPECT_NEAR(reading.peakDbfs, -12 + 3.01 - 6.02, 0.3);
    // The sweep's RMS (-18 dBFS, a little less for the stretch the latency moves out) over the noise's -80.
    EXPECT_NEAR(reading.snrDb, -18.06 + 80, 1.0);
    EXPECT_EQ(reading.band, LevelBand::good);
}

TEST(LevelReadingTest, NoiseFreeRecordingReadsAsTheHighestSnr) {
    const LevelSignal signal = levelCheckSignal(48000, -12);
    std::vector<float> recording(signal.signal);
    recording.resize(signal.signal.size() + signal.tailSamples);
    EXPECT_DOUBLE_EQ(readLevel(signal, recording).snrDb, kHighestSnrDb);
    EXPECT_EQ(readLevel(signal, std::vector<float>(recording.size(), 0.0F)).band, LevelBand::tooQuiet);
}

}  // namespace
}  // namespace dsp_panel::measure_window
