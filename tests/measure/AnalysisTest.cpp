/*
 * Checks the sweep analysis against simulated recordings whose right answer is known beforehand. A
 * test turns sweep settings into a plan, lets record() play that plan through a Path of chosen
 * latency, gain, filter sections, noise or clock drift, and hands plan and recording to
 * analysed(), or to refused() where an error is expected. The same plan must go to both steps,
 * since it says where the sweeps start and how long the recording is. The results are then
 * compared with closed-form values, through worstError() over a band or valueAt() at single
 * frequencies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "measure/Analysis.h"
#include "measure/Smoothing.h"
#include "tests/measure/MeasureFixtures.h"

namespace z83::measure {
namespace {

using testing::analysed;
using testing::Path;
using testing::planned;
using testing::record;
using testing::refused;

// Converts latencies to samples and designs the filter sections, so it has to equal the rate the
// plans are made for.
constexpr double kRate = 48000;

// The level is left at its default, which is why the tests that use these settings unchanged
// compare against kDefaultLevelDbfs.
SweepSettings settingsOf(SweepLength length, int repeats = 1) {
    SweepSettings settings;
    settings.length = length;
    settings.repeats = repeats;
    return settings;
}

// The largest |measured - level - expected(f)| over [low, high], where `level` is the sweep's level.
double worstError(const Result& result, double level, double low, double high,
                  const std::function<double(double)>& expected) {
    // The level is taken off first, so a path of unity gain reads 0 dB and `expected` holds the
    // path's own gain alone. With no grid point inside the band the result is 0.
    const auto& f = result.response.frequencies;
    double worst = 0;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i] >= low && f[i] <= high)
            worst = std::max(worst, std::abs(result.response.db[i] - level - expected(f[i])));
    return worst;
}

// The expected curve of a path that colours nothing: 0 dB at any frequency.
double flat(double) {
    return 0;
}

// Takes the grid point nearest in ratio, not in hertz, without interpolating: between points at
// 100 and 200 Hz, 145 Hz goes to 200, as 200/145 = 1.38 is less than 145/100 = 1.45. The grid must
// not be empty, its frequencies must be above zero, and `values` must run parallel to it.
double valueAt(const std::vector<double>& grid, const std::vector<double>& values, double frequency) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (std::abs(std::log(grid[i] / frequency)) < std::abs(std::log(grid[best] / frequency)))
            best = i;
    return values[best];
}

TEST(AnalysisTest, LoopbackIsFlatWithOneCleanImpulseAtTheLatency) {
    struct Case {
        const char* name;
        SweepLength length;
        int repeats;
        std::size_t latency;
    };
    for (const Case& c :
         {Case{"quick", SweepLength::Quick, 1, 3111}, Case{"standard", SweepLength::Standard, 1, 77},
          Case{"standard twice", SweepLength::Standard, 2, 2400}, Case{"long", SweepLength::Long, 1, 3000}}) {
        SCOPED_TRACE(c.name);
        const auto plan = planned(settingsOf(c.length, c.repeats));
        Path path;
        path.latencySamples = c.latency;
        const auto result = analysed(plan, record(plan, path));
        EXPECT_LT(worstError(result, kDefaultLevelDbfs, 20, 20000, flat), 0.1);
        // The tolerance is a tenth of a sample, about 2 microseconds, so a latency rounded to a
        // neighbouring sample would fail.
        EXPECT_NEAR(result.latencySeconds * kRate, static_cast<double>(c.latency), 0.1);
        EXPECT_EQ(result.averagedSweeps, c.repeats);
        EXPECT_FALSE(result.driftCorrected);
        // One clean impulse: the peak is the wire's 1, band-limited to the sweep's end (a sinc of height
        // 2·end/rate), and nothing further than 1 ms from it comes within 40 dB.
        ASSERT_LT(result.impulsePeak, result.impulse.size());
        EXPECT_NEAR(result.impulse[result.impulsePeak], 2 * plan.endHz / kRate, 0.01);
        float elsewhere = 0;
        // The 48 is added to i, not taken from the peak's index: both are unsigned, and a peak
        // within the first 48 samples would otherwise wrap round to a huge number.
        for (std::size_t i = 0; i < result.impulse.size(); ++i)
            if (i + 48 < result.impulsePeak || i > result.impulsePeak + 48)
                elsewhere = std::max(elsewhere, std::abs(result.impulse[i]));
        EXPECT_LT(elsewhere, 0.01);
    }
}

TEST(AnalysisTest, RoomOfKnownSectionsIsMeasuredWithinHalfADecibel) {
    struct Case {
        const char* name;
        std::vector<Biquad> sections;
        std::size_t delay;
    };
    const std::vector<Case> cases{
        {"narrow peak", {Biquad::peaking(kRate, 2500, 8, 12)}, 0},
        {"low mode", {Biquad::peaking(kRate, 42, 12, 6)}, 0},
        {"delay", {}, 2400},
        {"room: low mode, dip, narrow peak, shelves and a delay",
         {Biquad::peaking(kRate, 38, 10, 5), Biquad::lowShelf(kRate, 120, 3, 0.7), Biquad::peaking(kRate, 180, -9, 3),
          Biquad::peaking(kRate, 4100, 6, 10), Biquad::highShelf(kRate, 9000, -4, 0.7)},
         960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Low enough for the peaks' 12 dB of gain not to clip.
        auto settings = settingsOf(SweepLength::Standard);
        // The level is an RMS value, so the sine's peak is √2 higher: 0.089 at -24 dBFS, and 0.355
        // after 12 dB of gain. At -12 dBFS the same peak would reach 1.41, beyond full scale.
        settings.levelDbfs = -24;
        const auto plan = planned(settings);
        Path path;
        path.sections = c.sections;
        // The delay only moves the sweep in time and is no part of the expected curve, so the 50
        // ms of the "delay" case must leave the magnitude flat.
        path.latencySamples = 500 + c.delay;
        const auto result = analysed(plan, record(plan, path));
        EXPECT_LT(worstError(result, settings.levelDbfs, 30, 16000,
                             [&](double f) { return testing::sectionsDb(c.sections, kRate, f); }),
                  0.5);
    }
}

TEST(AnalysisTest, NoiseFloorIsTheNoiseInTheResponseAndFallsWithRepeats) {
    constexpr double kNoiseRms = 1e-3;  // -60 dBFS
    // A clean run differs from a noisy one only in its noise, so subtracting the two leaves what
    // the noise did. Its seed has no effect, as the noise is scaled to zero.
    const auto measure = [&](int repeats, unsigned seed, bool noisy) {
        const auto plan = planned(settingsOf(SweepLength::Quick, repeats));
        Path path;
        path.noiseRms = noisy ? kNoiseRms : 0;
        path.noiseSeed = seed;
        return analysed(plan, record(plan, path));
    };
    // The noise that reached the response: the complex difference between a noisy and a clean run,
    // power-averaged over third octaves so that one grid point's chance does not decide.
    const auto noiseInResponse = [&](const Result& noisy, const Result& clean) {
        Curve difference = noisy.response;
        for (std::size_t i = 0; i < difference.db.size(); ++i) {
            // The phase is needed for the subtraction. Noise of 0.01 at right angles to a response
            // of 1 changes its level by a mere 0.0004 dB, while the complex difference shows it at
            // -40 dB.
            const auto value = [](const Curve& c, std::size_t at) {
                return std::polar(std::pow(10.0, c.db[at] / 20), c.phaseDegrees[at] * M_PI / 180);
            };
            difference.db[i] = 20 * std::log10(std::abs(value(noisy.response, i) - value(clean.response, i)));
        }
        return smooth(difference, {Smoothing::Kind::FractionalOctave, 3});
    };
    // Gives the floor the same third-octave smoothing as the measured noise, so that the two can
    // be compared point by point.
    const auto floorOf = [](const Result& result) {
        Curve floor = result.response;
        floor.db = result.noiseFloorDb;
        return smooth(floor, {Smoothing::Kind::FractionalOctave, 3});
    };

    const auto clean = measure(1, 1, false);
    const auto once = measure(1, 11, true);
    const auto actual = noiseInResponse(once, clean);
    const auto shown = floorOf(once);
    for (double f : {100.0, 300.0, 1000.0, 3000.0, 10000.0}) {
        SCOPED_TRACE(std::to_string(f) + " Hz");
        EXPECT_NEAR(valueAt(shown.frequencies, shown.db, f), valueAt(actual.frequencies, actual.db, f), 3.0);
    }

    // Four sweeps average the noise down by 6 dB, in the response and in the floor shown. Below a few
    // hundred hertz 0.3 s of silence holds too few periods for one estimate to be sure within a few dB, so
    // the floor's drop is read above that, and from the SNR over the whole band.
    const auto fourTimes = measure(4, 12, true);
    const auto shownAfterFour = floorOf(fourTimes);
    // The clean run also takes four sweeps, so both sides of the difference come from the same
    // plan.
    const auto actualAfterFour = noiseInResponse(fourTimes, measure(4, 1, false));
    for (double f : {100.0, 1000.0, 10000.0}) {
        SCOPED_TRACE(std::to_string(f) + " Hz");
        // Averaging four sweeps quarters the noise power, 10·log10(4) = 6.02 dB; the check asks
        // for 5 and leaves 1 dB to chance.
        EXPECT_LE(valueAt(actualAfterFour.frequencies, actualAfterFour.db, f),
                  valueAt(actual.frequencies, actual.db, f) - 5);
        if (f >= 1000) {
            EXPECT_LE(valueAt(shownAfterFour.frequencies, shownAfterFour.db, f),
                      valueAt(shown.frequencies, shown.db, f) - 5);
        }
    }
    EXPECT_GE(fourTimes.bandSnrDb, once.bandSnrDb + 5);
    EXPECT_GT(once.bandSnrDb, 40);
}

TEST(AnalysisTest, ClockDriftIsCorrectedOrRefused) {
    const std::vector<Biquad> room{Biquad::peaking(kRate, 60, 8, 4), Biquad::peaking(kRate, 3000, -6, 6)};
    const auto expected = [&](double f) { return testing::sectionsDb(room, kRate, f); };
    // One drift of each sign, so that a correction applied in the wrong direction shows up in the
    // estimate and in the response.
    for (double ppm : {100.0, -250.0}) {
        SCOPED_TRACE(std::to_string(ppm) + " ppm");
        const auto plan = planned(settingsOf(SweepLength::Standard));
        Path path;
        path.sections = room;
        path.driftPpm = ppm;
        const auto result = analysed(plan, record(plan, path));
        EXPECT_TRUE(result.driftCorrected);
        EXPECT_NEAR(result.driftPpm, ppm, 1);
        EXPECT_LT(worstError(result, kDefaultLevelDbfs, 30, 16000, expected), 0.5);
    }
    const auto plan = planned(settingsOf(SweepLength::Standard));
    Path small;
    // A drift this small is measured as it stands: the analysis must succeed without resampling
    // for it.
    small.driftPpm = 4;
    EXPECT_FALSE(analysed(plan, record(plan, small)).driftCorrected);
    Path far;
    far.driftPpm = 3000;
    // Past what can be corrected there is no result, only an error, and its message has to quote
    // the drift found.
    const auto failure = refused(plan, record(plan, far));
    EXPECT_EQ(failure.error, MeasureError::DriftTooLarge);
    EXPECT_NE(failure.message.find("3000 ppm"), std::string::npos) << failure.message;
}

TEST(AnalysisTest, BadRecordingsAreRefusedWithWhatToDo) {
    const auto plan = planned(settingsOf(SweepLength::Quick));
    const auto clean = record(plan, Path{});
    // The recording is a function so that it is built inside the loop, under its case's trace.
    // `says` is a piece of the message to look for; it also tells apart cases that share an error
    // code, such as "silent" and "buried in noise".
    struct Case {
        const char* name;
        std::function<std::vector<float>()> recording;
        MeasureError error;
        const char* says;
    };
    const std::vector<Case> cases{
        {"clipped",
         [&] {
             Path loud;
             // The default sweep peaks at 0.355, so this gain brings it to about 0.995: a
             // recording that only just nears full scale already counts as clipped.
             loud.gain = 2.8;
             return record(plan, loud);
         },
         MeasureError::Clipped, "Lower"},
        {"silent", [&] { return std::vector<float>(plan.recordSamples, 0.0f); }, MeasureError::TooQuiet, "microphone"},
        {"noise alone",
         [&] {
             Path noise;
             // Noise at -60 dBFS with no sweep in it: there is a signal, unlike in the silent
             // case, but no impulse to find.
             noise.gain = 0;
             noise.noiseRms = 1e-3;
             return record(plan, noise);
         },
         MeasureError::NoImpulse, "output"},
        {"buried in noise",
         [&] {
             Path quiet;
             // The sweep's RMS falls to 0.25 · 0.02 = 0.005 against noise of 0.003, a ratio of
             // some 4.5 dB. The sweep is still there, so the expected error is the level's, not a
             // missing impulse.
             quiet.gain = 0.02;
             quiet.noiseRms = 3e-3;
             return record(plan, quiet);
         },
         MeasureError::TooQuiet, "30 dB"},
        {"a buffer lost while the sweep plays",
         [&] {
             auto lost = clean;
             // The sweep arrives 1234 samples late, so the gap of 256 zeros (5.3 ms) begins 20000
             // samples into it. The samples are overwritten, not removed, and the rest of the
             // recording keeps its timing.
             std::fill_n(lost.begin() + static_cast<std::ptrdiff_t>(plan.sweepStarts[0] + 1234 + 20000), 256, 0.0f);
             return lost;
         },
         MeasureError::Dropout, "lost samples"},
        {"a buffer played twice",
         [&] {
             auto repeated = clean;
             const auto at = repeated.begin() + static_cast<std::ptrdiff_t>(plan.sweepStarts[0] + 1234 + 40000);
             repeated.insert(at, at - 48, at);
             return repeated;
         },
         MeasureError::Dropout, "skipped"},
        {"a buffer lost without zeros",
         [&] {
             auto lost = clean;
             const auto at = lost.begin() + static_cast<std::ptrdiff_t>(plan.sweepStarts[0] + 1234 + 40000);
             // Removing 48 samples leaves no run of zeros to find; the only trace is that the rest
             // of the sweep comes 1 ms early.
             lost.erase(at, at + 48);
             return lost;
         },
         MeasureError::Dropout, "skipped"},
        {"too short", [&] { return std::vector<float>(clean.begin(), clean.begin() + 1000); }, MeasureError::TooShort,
         "Record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = refused(plan, c.recording());
        EXPECT_EQ(failure.error, c.error);
        EXPECT_NE(failure.message.find(c.says), std::string::npos) << failure.message;
    }
    // A run of zeros shorter than a buffer is a signal's own business.
    auto brief = clean;
    // One zero fewer than the limit, at the same place as in the dropout case, so this pins the
    // limit from the other side.
    std::fill_n(brief.begin() + static_cast<std::ptrdiff_t>(plan.sweepStarts[0] + 1234 + 20000), kDropoutRunSamples - 1,
                0.0f);
    EXPECT_TRUE(std::holds_alternative<Result>(analyse(plan, brief)));
}

TEST(AnalysisTest, HarmonicDistortionIsReadFromTheHarmonicImpulses) {
    // y = x + a·x² + b·x³: a sine of amplitude A gets a second harmonic of a·A²/2 and a third of b·A³/4.
    constexpr double a = 0.05, b = 0.2;
    const auto plan = planned(settingsOf(SweepLength::Standard));
    auto recording = record(plan, Path{});
    // Distorting the finished recording sample by sample acts like a nonlinearity without memory,
    // so the harmonics have the same ratio at each frequency.
    for (auto& x : recording)
        x = static_cast<float>(x + a * x * x + b * x * x * x);
    const auto result = analysed(plan, recording);
    const double amplitude = std::sqrt(2.0) * std::pow(10.0, kDefaultLevelDbfs / 20);
    // The ratio to the fundamental, so one factor of the amplitude cancels. With an amplitude of
    // 0.355 the second harmonic is at 0.05 · 0.355 / 2 = 0.0089, or -41 dB, and the third at 0.2 ·
    // 0.126 / 4 = 0.0063, or -44 dB. The cubic term also raises the fundamental by about 0.16 dB,
    // which the 1 dB tolerance absorbs.
    const double hd2 = 20 * std::log10(a * amplitude / 2);
    const double hd3 = 20 * std::log10(b * amplitude * amplitude / 4);
    for (double f : {100.0, 1000.0, 5000.0}) {
        SCOPED_TRACE(std::to_string(f) + " Hz");
        EXPECT_NEAR(valueAt(result.response.frequencies, result.hd2Db, f), hd2, 1.0);
        EXPECT_NEAR(valueAt(result.response.frequencies, result.hd3Db, f), hd3, 1.0);
    }
    // Beyond the band a harmonic can reach, nothing is claimed.
    EXPECT_TRUE(std::isnan(valueAt(result.response.frequencies, result.hd2Db, 15000)));
    EXPECT_TRUE(std::isnan(valueAt(result.response.frequencies, result.hd3Db, 10000)));
}

TEST(AnalysisTest, GateLeavesTheReflectionOut) {
    // A speaker's direct sound with a reflection 6 ms later at half the level: a comb ungated, flat
    // above a few hundred hertz with a 4 ms gate.
    const auto plan = planned(settingsOf(SweepLength::Quick));
    const auto direct = record(plan, Path{});
    Path later;
    // The direct sound arrives at sample 1234, and 288 samples at 48 kHz are the 6 ms.
    later.latencySamples = 1234 + 288;
    later.gain = 0.5;
    auto recording = record(plan, later);
    // Sums the two arrivals as a microphone would; `direct` must be at least as long as
    // `recording`, which holds as both come from the same plan.
    for (std::size_t i = 0; i < recording.size(); ++i)
        recording[i] += direct[i];
    AnalysisOptions gated;
    gated.gateSeconds = 0.004;
    // Where the arrivals add, 1.5 is +3.5 dB, and where they cancel, 0.5 is -6 dB. The gated check
    // starts at 1 kHz because a 4 ms window holds just one period of 250 Hz.
    EXPECT_GT(worstError(analysed(plan, recording), kDefaultLevelDbfs, 1000, 16000, flat), 3);
    EXPECT_LT(worstError(analysed(plan, recording, gated), kDefaultLevelDbfs, 1000, 16000, flat), 0.3);
}

TEST(AnalysisTest, CalibrationTakesTheMicrophoneOutAndASensitivityMakesLevelsAbsolute) {
    const auto plan = planned(settingsOf(SweepLength::Quick));
    const auto recording = record(plan, Path{});
    Calibration microphone;
    microphone.frequencies = {20, 1000, 5000, 12000, 16000};
    microphone.deviationDb = {-2, 0, 3, 3, -30};  // the -30 dB dip may be raised by 20 dB only
    const auto relative = analysed(plan, recording);
    AnalysisOptions options;
    // The options keep a pointer, so `microphone` has to outlive the analyses, and the sensitivity
    // set on it further down reaches the last one without touching the options.
    options.calibration = &microphone;
    const auto calibrated = analysed(plan, recording, options);
    EXPECT_FALSE(calibrated.absolute);
    // The one grid serves the relative and absolute results too, which relies on analyses of the
    // same plan sharing their frequencies.
    const auto& f = calibrated.response.frequencies;
    EXPECT_NEAR(valueAt(f, calibrated.response.db, 1000) - valueAt(f, relative.response.db, 1000), 0, 0.02);
    // 10 kHz lies between two table points that both read +3 dB, so exactly 3 dB comes off
    // whatever way the table is interpolated.
    EXPECT_NEAR(valueAt(f, calibrated.response.db, 10000) - valueAt(f, relative.response.db, 10000), -3, 0.01);
    EXPECT_NEAR(valueAt(f, calibrated.response.db, 20000) - valueAt(f, relative.response.db, 20000), 20, 0.01);

    // -18 dBFS for 94 dB SPL: the loopback's -12 dBFS is 100 dB SPL.
    microphone.sensitivityDbfs = -18;
    const auto absolute = analysed(plan, recording, options);
    EXPECT_TRUE(absolute.absolute);
    EXPECT_NEAR(valueAt(f, absolute.response.db, 1000), 100, 0.05);
    // A signal-to-noise ratio is a difference of two levels, so the shift to dB SPL must cancel
    // out of it.
    EXPECT_NEAR(valueAt(f, absolute.snrDb, 1000), valueAt(f, calibrated.snrDb, 1000), 1e-9);
}

TEST(AnalysisTest, PositionsArePowerAveraged) {
    const auto plan = planned(settingsOf(SweepLength::Quick));
    Path near;
    Path far;
    far.gain = 0.5;  // -6 dB
    // The tolerance of 0.05 dB tells the kinds of mean apart: averaging the decibels would give
    // -3.0 dB and averaging the amplitudes -2.5 dB.
    const auto average = averagePositions({analysed(plan, record(plan, near)), analysed(plan, record(plan, far))});
    // (1 + 1/4) / 2 in power: -2.04 dB
    EXPECT_NEAR(valueAt(average.response.frequencies, average.response.db, 1000) - kDefaultLevelDbfs,
                10 * std::log10(0.625), 0.05);
}

}  // namespace
}  // namespace z83::measure
