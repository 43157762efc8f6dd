/*
 * Plans sweeps from settings and checks the samples themselves, not just the plan's figures. Each
 * test hands SweepSettings to planSweep, which returns either a SweepPlan or a MeasureFailure;
 * plannedOk unwraps the first, and the refusal test reads the second. Level and frequency are
 * measured again from the sweep by rmsDb and frequencyAround, so a plan that states the right
 * numbers but holds the wrong signal still fails. The remaining tests cover where the parts stand
 * in the played signal, the names of the lengths and the text describing a sweep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "measure/Sweep.h"

namespace z83::measure {
namespace {

// Uses EXPECT because gtest's ASSERT macros work only in functions returning void. A refused plan
// therefore marks the test failed and the caller goes on with an empty SweepPlan.
SweepPlan plannedOk(const SweepSettings& settings) {
    auto plan = planSweep(settings);
    EXPECT_TRUE(std::holds_alternative<SweepPlan>(plan));
    return std::holds_alternative<SweepPlan>(plan) ? std::get<SweepPlan>(plan) : SweepPlan{};
}

// Ten times the logarithm of the mean square, which equals twenty times that of the RMS: a
// constant 0.1 has a mean square of 0.01 and gives -20 dB. The samples must not be empty, or the
// mean is 0/0.
double rmsDb(const std::vector<float>& samples) {
    double energy = 0;
    for (float s : samples)
        energy += static_cast<double>(s) * s;
    return 10 * std::log10(energy / static_cast<double>(samples.size()));
}

// The sweep's frequency around sample `at`, from its zero crossings over 20 ms.
double frequencyAround(const std::vector<float>& sweep, std::size_t at, int rate) {
    // At 48 kHz this is 480 samples on either side. `at` needs that many samples before it and
    // more than that many from it onwards, since the loop also reads sample i + 1.
    const auto half = static_cast<std::size_t>(0.01 * rate);
    std::vector<double> crossings;
    // A sign change is placed between its two samples by a straight line: 0.2 followed by -0.6
    // crosses at i + 0.2 / 0.8, a quarter of a sample on. Whole sample positions would be too
    // coarse at high frequencies.
    for (std::size_t i = at - half; i < at + half; ++i)
        if ((sweep[i] < 0) != (sweep[i + 1] < 0))
            crossings.push_back(static_cast<double>(i) + sweep[i] / (sweep[i] - sweep[i + 1]));
    // Neighbouring crossings are half a cycle apart, so n crossings span (n - 1) / 2 cycles. At
    // 100 Hz and 48 kHz, four crossings span 720 samples or 15 ms: 1.5 cycles / 0.015 s = 100 Hz.
    // At least two crossings are needed.
    return (static_cast<double>(crossings.size()) - 1) / 2 / ((crossings.back() - crossings.front()) / rate);
}

TEST(SweepTest, LengthsRangeAndLevel) {
    struct Case {
        const char* name;
        SweepLength length;
        int rate;
        double seconds;
        double endHz;
    };
    // The sweep ends at 0.95 of half the sample rate: 0.95 × 24000 = 22800 Hz. At 96 kHz that
    // would be 45600 Hz, but the expected end is 40000 Hz.
    for (const Case& c :
         {Case{"quick", SweepLength::Quick, 48000, 1.4, 22800},
          Case{"standard", SweepLength::Standard, 48000, 5.5, 22800}, Case{"long", SweepLength::Long, 48000, 22, 22800},
          Case{"standard at 44.1 kHz", SweepLength::Standard, 44100, 5.5, 0.95 * 22050},
          Case{"standard at 96 kHz", SweepLength::Standard, 96000, 5.5, 40000}}) {
        SCOPED_TRACE(c.name);
        SweepSettings settings;
        settings.length = c.length;
        settings.sampleRate = c.rate;
        const auto plan = plannedOk(settings);
        // The durations are nominal, hence the 5 %: the standard sweep really lasts 5.46 s, not
        // 5.5 s.
        EXPECT_NEAR(static_cast<double>(plan.sweep.size()) / c.rate, c.seconds, 0.05 * c.seconds);
        EXPECT_DOUBLE_EQ(plan.startHz, 10);
        EXPECT_NEAR(plan.endHz, c.endHz, 1e-9);
        EXPECT_NEAR(rmsDb(plan.sweep), kDefaultLevelDbfs, 0.01);
        // Faded ends: the first sample is silent and the ends rise and fall, no click.
        EXPECT_EQ(plan.sweep.front(), 0.0f);
        EXPECT_LT(std::abs(plan.sweep.back()), 1e-3);
        // Exponential: the frequency at a quarter and three quarters of the way, f1·(f2/f1)^t.
        for (double t : {0.25, 0.75}) {
            // From 10 to 22800 Hz the ratio is 2280, so a quarter of the way is 10 · 2280^0.25,
            // about 69 Hz, and three quarters about 3300 Hz. Even at 69 Hz the 20 ms window holds
            // more than one cycle, enough for two crossings.
            const auto at = static_cast<std::size_t>(t * static_cast<double>(plan.sweep.size()));
            const double expected = plan.startHz * std::pow(plan.endHz / plan.startHz, t);
            EXPECT_NEAR(frequencyAround(plan.sweep, at, c.rate) / expected, 1, 0.03) << t;
        }
    }
}

TEST(SweepTest, SignalHoldsSilenceMarkersAndSweepsWhereThePlanSays) {
    SweepSettings settings;
    settings.length = SweepLength::Quick;
    settings.repeats = 3;
    settings.levelDbfs = -20;
    const auto plan = plannedOk(settings);
    // An ASSERT, because the loop below indexes three starts.
    ASSERT_EQ(plan.sweepStarts.size(), 3u);
    EXPECT_NEAR(rmsDb(plan.sweep), -20, 0.01);
    for (std::size_t i = 0; i < plan.noiseSamples; ++i)
        ASSERT_EQ(plan.signal[i], 0.0f) << i;
    // Compares exactly, sample by sample. The part has to fit into the signal from `at` on, as
    // std::equal takes the second range's length from the first.
    const auto holds = [&](std::size_t at, const std::vector<float>& part) {
        return std::equal(part.begin(), part.end(), plan.signal.begin() + static_cast<std::ptrdiff_t>(at));
    };
    EXPECT_GE(plan.markerStarts[0], plan.noiseSamples);
    EXPECT_TRUE(holds(plan.markerStarts[0], plan.marker));
    EXPECT_TRUE(holds(plan.markerStarts[1], plan.marker));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(holds(plan.sweepStarts[i], plan.sweep));
        // After the last sweep comes the closing marker, so the tail must be left free there too,
        // not only between sweeps.
        const std::size_t next = i + 1 < 3 ? plan.sweepStarts[i + 1] : plan.markerStarts[1];
        EXPECT_GE(next, plan.sweepStarts[i] + plan.sweep.size() + plan.tailSamples);
    }
    // Recording runs 24000 samples past the end of the signal, half a second at 48 kHz.
    EXPECT_EQ(plan.recordSamples, plan.signal.size() + 24000);
    float peak = 0;
    for (float s : plan.signal)
        peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 1.0f);
}

TEST(SweepTest, SettingsOutOfRangeAreRefusedWithTheReason) {
    // The lambdas capture nothing and so convert to a plain function pointer. Each one changes
    // fresh default settings, so a refusal can come only from that change.
    struct Case {
        const char* name;
        void (*change)(SweepSettings&);
        const char* says;
    };
    // NaN compares false with everything, so a bare "greater than -3" check would let it through;
    // it must be refused like a level that is too high. The last case runs upward as written, but
    // a sweep at 48 kHz ends at 22800 Hz, below its 30000 Hz start.
    const Case cases[] = {
        {"level above -3 dBFS", [](SweepSettings& s) { s.levelDbfs = -2.5; }, "at most -3 dBFS"},
        {"level not a number", [](SweepSettings& s) { s.levelDbfs = std::nan(""); }, "at most -3 dBFS"},
        {"level far too low", [](SweepSettings& s) { s.levelDbfs = -100; }, "at least -80"},
        {"no repeat", [](SweepSettings& s) { s.repeats = 0; }, "Between 1 and 16"},
        {"too many repeats", [](SweepSettings& s) { s.repeats = 17; }, "Between 1 and 16"},
        {"rate too low", [](SweepSettings& s) { s.sampleRate = 4000; }, "sample rate"},
        {"inverted range", [](SweepSettings& s) { s.lowestHz = 5000, s.highestHz = 100; }, "upward"},
        {"range beyond Nyquist", [](SweepSettings& s) { s.lowestHz = 30000, s.highestHz = 40000; }, "upward"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SweepSettings settings;
        c.change(settings);
        const auto plan = planSweep(settings);
        // Stops here on a wrong alternative, since std::get would throw.
        ASSERT_TRUE(std::holds_alternative<MeasureFailure>(plan));
        EXPECT_EQ(std::get<MeasureFailure>(plan).error, MeasureError::BadSettings);
        EXPECT_NE(std::get<MeasureFailure>(plan).message.find(c.says), std::string::npos)
            << std::get<MeasureFailure>(plan).message;
    }
    // The limit itself is allowed: -2.5 is refused above, while -3 is planned and reached.
    SweepSettings loudest;
    loudest.levelDbfs = kHighestLevelDbfs;
    EXPECT_NEAR(rmsDb(plannedOk(loudest).sweep), -3, 0.01);
}

TEST(SweepTest, AStandardSweepPlaysInAboutSixAndAHalfSeconds) {
    const auto plan = plannedOk(SweepSettings{});
    // One sweep of 5.46 s leaves about 0.97 s for the silence, the markers and the tail.
    EXPECT_NEAR(static_cast<double>(plan.signal.size()) / 48000, 6.43, 0.01);
}

TEST(SweepTest, LengthsByNameAndTheDescriptionOfWhatPlayed) {
    EXPECT_EQ(parseSweepLength("quick"), SweepLength::Quick);
    EXPECT_EQ(parseSweepLength("standard"), SweepLength::Standard);
    EXPECT_EQ(parseSweepLength("long"), SweepLength::Long);
    // Names match by exact case, and an unknown or empty name gives nullopt rather than a default
    // length.
    EXPECT_EQ(parseSweepLength("Long"), std::nullopt);
    EXPECT_EQ(parseSweepLength(""), std::nullopt);

    SweepSettings settings;
    settings.repeats = 2;
    EXPECT_EQ(describeSweep(plannedOk(settings)), "standard, 5.46 s, 10-22800 Hz, -12.0 dBFS RMS, 2 sweeps");
    settings.length = SweepLength::Quick;
    settings.repeats = 1;
    settings.levelDbfs = -20.5;
    settings.sampleRate = 44100;
    // The end frequency is shown in whole hertz: 0.95 × 22050 = 20947.5 appears as 20948. A single
    // sweep also drops the plural.
    EXPECT_EQ(describeSweep(plannedOk(settings)), "quick, 1.37 s, 10-20948 Hz, -20.5 dBFS RMS, 1 sweep");
}

}  // namespace
}  // namespace z83::measure
