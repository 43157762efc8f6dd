// The level of the chain: the EQ's peak, the volume that keeps it from clipping, preamps that do not stack
// and the loudness estimate of a level-matched A/B.
#include "ui/util/Headroom.h"

#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/model/PeqPostList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dsp_panel;

namespace {

// 31 flat peaking bands on the default frequencies, with the given band changed.
std::vector<Peq> bandsWith(std::vector<std::pair<int, Peq>> changes = {}) {
    std::vector<Peq> bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(Peq{0, PeqPostList::eq_freq_list()[static_cast<std::size_t>(12 * i)], 0.0, 1.0, 10.0});
    for (const auto& [index, band] : changes)
        bands[static_cast<std::size_t>(index)] = band;
    return bands;
}

const Peq kBoost6At1k{0, 1000.0, 6.0, 1.0, 10.0};
const Peq kCut6At1k{0, 1000.0, -6.0, 1.0, 10.0};
const Peq kBoost12At40{0, 40.1, 12.0, 2.0, 10.0};

TEST(HeadroomTest, PeakGainIsTheLargestGainFrom20HzTo20kHz) {
    const struct {
        const char* name;
        std::vector<Peq> bands;
        bool bypassed;
        double peak;
        double tolerance;
    } cases[] = {
        {"flat", bandsWith(), false, 0.0, 1e-9},
        {"+6 dB at 1 kHz", bandsWith({{17, kBoost6At1k}}), false, 6.0, 0.05},
        {"two boosts, the larger counts", bandsWith({{17, kBoost6At1k}, {3, kBoost12At40}}), false, 12.0, 0.05},
        {"bypassed", bandsWith({{17, kBoost6At1k}}), true, 0.0, 1e-9},
        {"cut only: the flat parts are the peak", bandsWith({{17, kCut6At1k}}), false, 0.0, 0.01},
    };
    for (const auto& test : cases)
        EXPECT_NEAR(headroom::peakGain(test.bands, test.bypassed), test.peak, test.tolerance) << test.name;
}

TEST(HeadroomTest, AutoPreampLowersJustEnoughOnTheVolumesStepsAndNeverRaises) {
    const struct {
        double volume;
        double peak;
        double expected;
    } cases[] = {
        {0.0, 3.2, -3.5},      // 0.5 dB steps: -3.2 is not one, -3.5 is the highest that does not clip
        {-1.0, 3.0, -3.0},     // exactly on a step
        {-20.0, 12.8, -20.0},  // already below 0 dBFS: nothing to do
        {-10.0, 12.8, -13.0}, {-5.0, -2.0, -5.0},  // an EQ that only cuts never raises the volume
        {0.0, 130.0, -120.0},                      // the lowest step is the floor
    };
    for (const auto& [volume, peak, expected] : cases) {
        EXPECT_EQ(headroom::autoPreampVolume(volume, peak), expected) << volume << " with a peak of " << peak;
        EXPECT_LE(headroom::autoPreampVolume(volume, peak) + peak, std::max(0.0, volume + peak) + 1e-9);
    }
}

TEST(HeadroomTest, AnImportTakesBackTheOldCompensationSoPreampsDoNotStack) {
    const auto flat = bandsWith();
    const auto boosted = bandsWith({{17, kBoost6At1k}});
    const double first = headroom::volumeForBands(-20.0, flat, boosted);
    // -20 dB less the boost's peak (just under 6 dB where the graph's points fall), on the volume's steps.
    EXPECT_EQ(first, -26.0);
    EXPECT_EQ(headroom::volumeForBands(first, boosted, boosted), first) << "the same bands again: no change";
    // The panel's own text export says what the bands need, so importing it back changes nothing either.
    EXPECT_NE(parametric_eq::writeParametricEq(boosted).find("Preamp: -6.0 dB\n"), std::string::npos)
        << parametric_eq::writeParametricEq(boosted);
    EXPECT_EQ(parametric_eq::writeParametricEq(flat).rfind("Preamp: 0.0 dB\n", 0), 0u);
    // From a strong boost to a gentle one the volume is not raised: an import never makes it louder.
    const auto strong = bandsWith({{3, kBoost12At40}});
    EXPECT_EQ(headroom::volumeForBands(-32.0, strong, boosted), -32.0);
    // A factory preset at -20 dB that plays its boosts as they are is not taken for compensated.
    EXPECT_EQ(headroom::volumeForBands(-20.0, strong, flat), -20.0);
}

TEST(HeadroomTest, TheLoudnessEstimateIsTheMeanGainFrom100HzTo10kHz) {
    EXPECT_NEAR(headroom::loudnessEstimate(bandsWith()), 0.0, 1e-9);
    const auto boosted = bandsWith({{17, kBoost6At1k}});
    EXPECT_GT(headroom::loudnessEstimate(boosted), 0.5);
    EXPECT_LT(headroom::loudnessEstimate(boosted), 6.0);
    EXPECT_NEAR(headroom::loudnessEstimate(boosted, true), 0.0, 1e-9);
    EXPECT_NEAR(headroom::loudnessEstimate(bandsWith({{17, kCut6At1k}})), -headroom::loudnessEstimate(boosted), 0.3);
}

}  // namespace
