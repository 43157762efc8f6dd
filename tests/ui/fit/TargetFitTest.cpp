// Fitting the bands to a target curve: a target made from bands the device has is found again, every
// fitted value is on the device's ladders, the reported errors are those of the panel's own response,
// and the fit can be stopped.
#include "ui/fit/TargetFit.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dsp_panel::target_fit {
namespace {

namespace ladders = PeqPostList;

// Frequency and Q are given by their place on the device's ladders, so a target's bands have
// values the fit can reach exactly: place 204 is 1000 Hz and place 16 a Q of 1.0. The last field,
// the slope, is 0.
Peq band(std::int64_t type, int freqPosition, double gain, int qPosition) {
    return Peq{type, ladders::eq_freq_list()[static_cast<std::size_t>(freqPosition)], gain,
               ladders::eq_q_list()[static_cast<std::size_t>(qPosition)], 0};
}

// The response of `bands` every 1/24 octave from 10 Hz to 24 kHz, as a measurement program exports it.
target_curve::TargetCurve curveOf(const std::vector<Peq>& bands) {
    target_curve::TargetCurve curve;
    // Wider than the fit's grid of 20 Hz-20 kHz, so no grid value has to come from beyond the
    // ends.
    for (double f = 10; f < 24000; f *= std::exp2(1.0 / 24))
        curve.frequencies.push_back(f);
    curve.gains = EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(bands), curve.frequencies);
    return curve;
}

void expectOnLadders(const std::vector<Peq>& bands) {
    for (const auto& b : bands) {
        EXPECT_GE(b.type, 0);
        EXPECT_LE(b.type, 2);
        EXPECT_GE(ladders::positionOf(ladders::eq_freq_list(), b.freq), 0) << b.freq;
        EXPECT_GE(ladders::positionOf(ladders::eq_q_list(), b.q), 0) << b.q;
        // Gains go from -24 to 12 dB in steps of 0.2 dB: -3.6 is 20.4 dB above the bottom, or 102
        // steps. remainder gives the signed distance to the nearest step, so a gain a rounding
        // error below one gives nearly 0, where fmod would give nearly 0.2.
        EXPECT_NEAR(std::remainder(b.gain + 24, 0.2), 0, 1e-9) << b.gain;
        EXPECT_GE(b.gain, -24);
        EXPECT_LE(b.gain, 12);
    }
}

TEST(TargetFit, FindsATargetMadeFromLadderBandsAgain) {
    const std::vector<std::vector<Peq>> targets = {
        {band(0, 204, 6.0, 16)},
        {band(1, 90, 4.4, 10), band(0, 150, -3.2, 20), band(0, 230, 2.6, 28), band(2, 300, -5.0, 10)},
        {band(0, 60, -6.4, 12), band(0, 120, 3.0, 24), band(0, 180, -2.2, 30), band(0, 240, 4.8, 18),
         band(0, 280, -3.6, 26), band(1, 50, 2.0, 10)},
    };
    for (const auto& bands : targets) {
        const auto target = curveOf(bands);
        const auto result = fitTarget(target);
        ASSERT_EQ(result.bands.size(), static_cast<std::size_t>(kMaxBands));
        // Only the response is compared: the fit has kMaxBands bands to use and may reach the same
        // curve with other bands than the target's.
        EXPECT_LT(result.errors.rmsDb, 0.05) << bands.size() << " bands";
        expectOnLadders(result.bands);
    }
}

TEST(TargetFit, ReportsTheErrorsOfThePanelsResponse) {
    const auto target = curveOf({band(0, 150, -4.0, 14), band(0, 260, 5.0, 22)});
    FitOptions options;
    options.bands = 3;
    const auto result = fitTarget(target, options);
    ASSERT_EQ(result.bands.size(), 3u);
    const auto errors = errorOnGrid(target, result.bands);
    const auto panel = EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(result.bands), fitGrid());
    const auto wanted = targetOnGrid(target);
    double squares = 0, largest = 0;
    for (std::size_t i = 0; i < fitGrid().size(); ++i) {
        // The error is the bands' response less the target, so it is positive where the bands are
        // too loud.
        EXPECT_NEAR(errors[i], panel[i] - wanted[i], 1e-9);
        squares += errors[i] * errors[i];
        largest = std::max(largest, std::abs(errors[i]));
    }
    EXPECT_NEAR(result.errors.rmsDb, std::sqrt(squares / static_cast<double>(fitGrid().size())), 1e-12);
    EXPECT_DOUBLE_EQ(result.errors.maxDb, largest);
}

TEST(TargetFit, UsedBandsComeFirstInOrderOfFrequencyAndUnusedOnesAreFlatAndSpread) {
    // Both targets list their bands out of order of frequency, so the order in the result has to
    // come from the fit.
    const std::vector<std::vector<Peq>> targets = {
        {band(0, 290, 4.0, 16), band(0, 60, -5.0, 20)},
        {band(2, 300, -3.0, 10), band(0, 204, 2.0, 24), band(1, 60, 3.0, 10)},
    };
    for (const auto& bands : targets) {
        const auto result = fitTarget(curveOf(bands));
        const int used = usedBands(result.bands);
        ASSERT_GT(used, 0);
        // Also keeps result.bands[used], read after the loop, inside the vector.
        ASSERT_LT(used, kMaxBands) << "a target of a few bands leaves bands unused";
        for (int k = 0; k < kMaxBands; ++k) {
            const Peq& b = result.bands[static_cast<std::size_t>(k)];
            EXPECT_EQ(b.gain != 0, k < used) << k;
            // Two used bands may share a frequency; unused ones never do.
            if (k > 0 && k < used) {
                EXPECT_LE(result.bands[static_cast<std::size_t>(k - 1)].freq, b.freq) << k;
            }
            // Starts one past the first unused band: the frequencies begin again at the bottom
            // there, so that band may lie below the last used one.
            if (k > used) {
                EXPECT_LT(result.bands[static_cast<std::size_t>(k - 1)].freq, b.freq) << k;
            }
            if (k >= used) {
                EXPECT_EQ(b.type, 0) << k;
            }
        }
        // The unused ones reach from the bottom octave of the ladder to its top one.
        EXPECT_LT(result.bands[static_cast<std::size_t>(used)].freq, 2 * ladders::eq_freq_list().front());
        EXPECT_GT(result.bands.back().freq, ladders::eq_freq_list().back() / 2);
    }
}

TEST(TargetFit, RefiningOnTheLaddersDoesNoWorseThanRounding) {
    const auto target = curveOf({band(1, 70, 5.0, 10), band(0, 140, -3.0, 30), band(0, 200, 2.4, 40),
                                 band(0, 215, -2.0, 40), band(2, 290, 3.0, 12)});
    FitOptions roundAfter;
    roundAfter.refineOnLadders = false;
    const auto rounded = fitTarget(target, roundAfter);
    const auto refined = fitTarget(target);
    expectOnLadders(rounded.bands);
    // Equal errors pass, since refining may find nothing better than the rounded values.
    EXPECT_LE(refined.errors.rmsDb, rounded.errors.rmsDb);
}

TEST(TargetFit, GridRunsFrom20HzTo20kHzEvery48thOfAnOctave) {
    const auto& grid = fitGrid();
    EXPECT_DOUBLE_EQ(grid.front(), 20);
    EXPECT_DOUBLE_EQ(grid.back(), 20000);
    EXPECT_NEAR(grid[48], 40, 1e-9);
    // 20 Hz to 20 kHz is 478.4 steps of 1/48 octave, so 20 kHz does not fall on a step: the last
    // one is shorter, but must not be empty.
    EXPECT_GT(grid.back() / grid[grid.size() - 2], 1.0);
    EXPECT_LE(grid.back() / grid[grid.size() - 2], std::exp2(1.0 / 48) + 1e-12);
}

TEST(TargetFit, TargetBetweenAndBeyondItsPointsIsLinearInLogFrequencyAndFlatPastItsEnds) {
    const target_curve::TargetCurve target{{100, 400}, {0, 6}};
    const auto values = targetOnGrid(target);
    const auto& grid = fitGrid();
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // 6 dB over the two octaves from 100 to 400 Hz is 3 dB an octave, so 200 Hz gives 3 dB.
        // Outside, the value of the nearer end holds.
        const double expected = grid[i] <= 100 ? 0 : grid[i] >= 400 ? 6 : 3 * std::log2(grid[i] / 100);
        EXPECT_NEAR(values[i], expected, 1e-9) << grid[i];
    }
}

TEST(TargetFit, StopsWhenProgressSaysSo) {
    const auto target = curveOf({band(0, 204, 6.0, 16)});
    int calls = 0;
    const auto result = fitTarget(target, {}, [&](double done) {
        EXPECT_GE(done, 0.0);
        EXPECT_LE(done, 1.0);
        // The fifth call returns false. A final count of exactly 5 shows that the fit does not ask
        // again after that, and its bands come back empty rather than half fitted.
        return ++calls < 5;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.bands.empty());
    EXPECT_EQ(calls, 5);
}

TEST(TargetFit, FittedBandsGoIntoTheDevicesBandsKeepingSlopesAndFlatteningTheRest) {
    std::vector<Peq> current(5, Peq{4, 500, -3, 2, 10});
    const std::vector<Peq> fitted = {band(0, 204, 6.0, 16), band(2, 300, -2.0, 10)};
    const auto bands = bandsAfterFit(fitted, current);
    ASSERT_EQ(bands.size(), 5u);
    // Type, frequency, gain and Q come from the fitted band, the slope of 10 from the device's.
    EXPECT_EQ(bands[0], (Peq{0, 1000, 6.0, 1.0, 10}));
    EXPECT_EQ(bands[1], (Peq{2, fitted[1].freq, -2.0, fitted[1].q, 10}));
    // Bands past the fitted ones keep their frequency, Q and slope; the gain goes to 0 and the
    // type from 4 to 0.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(bands[i], (Peq{0, 500, 0, 2, 10})) << i;
}

}  // namespace
}  // namespace dsp_panel::target_fit
