// Snapping a parametric EQ file onto the device's ladders, the volume a preamp gives, and the measure of
// how closely the device then follows the file.
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/util/Headroom.h"

#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace dsp_panel::parametric_eq {
namespace {

// EXPECT_EQ compares with no tolerance, so expected has to be the ladder's own value and not one
// merely close to it.
struct ValueCase {
    double value;
    double expected;
};

TEST(ParametricEqSnapTest, FrequencyGoesToTheNearestLadderEntryOnALogScale) {
    // Between 1000 and 1020 the log middle is sqrt(1000 * 1020) = 1009.95 and the linear one 1010,
    // so 1009.97 goes to 1020 only if distances are taken on logs. 19.9 does the same between 19.7
    // and 20.1, whose log middle is 19.899. Values past an end, such as 5 and 47000, stop at the
    // end rung.
    const ValueCase cases[] = {
        {1000, 1000}, {20.1, 20.1}, {19.0, 19.7},   {5, 19.7},      {21000, 20600},  {47000, 20600},
        {21, 20.9},   {105, 105},   {10000, 10100}, {1009.9, 1000}, {1009.97, 1020},  // between the
        {19.9, 20.1},                                                                 // log and linear middles
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(nearestOnLogScale(PeqPostList::eq_freq_list(), value), expected) << value;
}

TEST(ParametricEqSnapTest, QGoesToTheNearestLadderEntryOnALogScale) {
    // 1.09 is the linear middle of 1.06 and 1.12 but lies just above their log middle, sqrt(1.06 *
    // 1.12) = 1.0896, and so goes up. 0.1 and 500 lie outside the ladder and take its ends.
    const ValueCase cases[] = {
        {1.10, 1.12}, {0.70, 0.71}, {kShelfQWithoutQ, 0.71}, {1.0, 1.0}, {0.1, 0.4}, {500, 128},
        {1.09, 1.12}, {1.08, 1.06},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(nearestOnLogScale(PeqPostList::eq_q_list(), value), expected) << value;
}

TEST(ParametricEqSnapTest, GainGoesToThe02DbLadderAndAHalfwayGainTowardZero) {
    // 6.7 has no exact binary form, yet it has to count as the middle of 6.6 and 6.8 and go down,
    // while 6.71 has to go up: the halfway case must be narrower than 0.01 dB. Gains beyond the
    // range stop at 12 and -24.
    const ValueCase cases[] = {
        {6.7, 6.6},  {-6.7, -6.6}, {5.5, 5.4}, {-2.0, -2.0}, {6.75, 6.8},  {6.69, 6.6},  {6.71, 6.8},    {0.1, 0.0},
        {-0.1, 0.0}, {0.3, 0.2},   {13, 12},   {-30, -24},   {11.9, 11.8}, {12.1, 12.0}, {-23.9, -23.8}, {0, 0},
    };
    for (const auto& [gain, expected] : cases)
        EXPECT_EQ(snapGain(gain), expected) << gain;
}

TEST(ParametricEqSnapTest, AHalfwayGainHasItsOtherRungWhereTheDeviceHasOne) {
    struct Case {
        double gain;
        std::optional<double> other;
    };
    // The other rung is the one farther from 0 dB: 6.7 gives 6.8 where snapGain gives 6.6. There
    // is none for a gain on a rung (6.6), off the middle (6.75) or halfway past an end: 12.1 would
    // need a rung at 12.2.
    const Case cases[] = {{6.7, 6.8},           {-6.7, -6.8},         {0.1, 0.2},          {-0.1, -0.2},
                          {11.9, 12.0},         {-23.9, -24.0},       {6.6, std::nullopt}, {6.75, std::nullopt},
                          {12.1, std::nullopt}, {-24.1, std::nullopt}};
    for (const auto& [gain, other] : cases)
        EXPECT_EQ(otherHalfwayRung(gain), other) << gain;
}

TEST(ParametricEqSnapTest, HalfwayGainsTakeTheRungsThatFollowTheFileCloser) {
    Document document;
    // Two neighbouring peaks whose halves add up, a cut and a shelf whose gain is no halfway case.
    document.filters = {Filter{FilterKind::Peaking, 1000, 3.3, 2.0, 1}, Filter{FilterKind::Peaking, 1190, 2.5, 2.0, 2},
                        Filter{FilterKind::Peaking, 3000, -4.1, 1.0, 3},
                        Filter{FilterKind::LowShelf, 100, 1.55, 0.71, 4}};
    // As many bands as filters, so none is left over to be made flat and the result can be
    // compared whole with towardZero.
    const std::vector<Peq> current(4, Peq{0, 1000, 0.0, 1.0, 1.0});
    const auto exact = exactSections(document);
    // The error is that of all bands together, because rounding errors of neighbours add up: 3.3
    // and 2.5 both rounded down leave each peak 0.1 dB short where the two overlap.
    const auto error = [&](const std::vector<Peq>& bands) {
        return largestDifferenceDb(exact, EqCurveUtil::sectionsOf(bands));
    };
    const auto bands = snapToBands(document, current);
    std::vector<Peq> towardZero;
    for (const Filter& filter : document.filters)
        towardZero.push_back(snapFilter(filter, 1.0));
    EXPECT_EQ(bands[3].gain, 1.6);
    EXPECT_LT(error(bands), error(towardZero));
    EXPECT_NE(bands, towardZero) << "a rung farther from 0 dB follows the file closer here";
    // Three halfway gains give 2 * 2 * 2 = 8 combinations; flipping one band at a time checks the
    // result against the three that are one change away.
    for (std::size_t i = 0; i < 3; ++i) {
        const double gain = document.filters[i].gain;
        // Has to come before the dereferences below: without a second rung the optional is empty
        // and reading it is undefined.
        ASSERT_TRUE(otherHalfwayRung(gain));
        EXPECT_THAT(bands[i].gain, ::testing::AnyOf(snapGain(gain), *otherHalfwayRung(gain))) << i;
        auto flipped = bands;
        // For the first band this swaps 3.2 and 3.4. The comparison below allows equality, since
        // another choice may follow the file just as closely.
        flipped[i].gain = bands[i].gain == snapGain(gain) ? *otherHalfwayRung(gain) : snapGain(gain);
        EXPECT_GE(error(flipped), error(bands)) << "changing band " << i << " alone would follow the file closer";
    }
}

// A volume moved by a preamp lands on the volume's 0.5 dB ladder, rounded down, never above 0 dB.
TEST(ParametricEqSnapTest, PreampLowersTheVolumeOnItsLadderNeverAboveZero) {
    struct Case {
        double volume;
        double preamp;
        double expected;
    };
    // The sum is rounded toward more attenuation: -20 - 6.3 = -26.3 becomes -26.5, and -10 + 2.3 =
    // -7.7 becomes -8.0. Sums past the ends are held there: -125 gives -120 and +3 gives 0.
    const Case cases[] = {
        {0, -6.3, -6.5}, {-20, -6.5, -26.5}, {-20, -6.3, -26.5}, {-20, -6.0, -26.0}, {-119, -6, -120},
        {-2, 5, 0},      {-10, 2.3, -8.0},   {-10, 0, -10},      {0, 0, 0},          {-0.5, -0.1, -1.0},
    };
    for (const auto& [volume, preamp, expected] : cases)
        EXPECT_EQ(headroom::floorToVolumeStep(volume + preamp), expected) << volume << " + " << preamp;
}

// No gain here is halfway between rungs (6.75 goes to 6.8, 5.45 to 5.4), so the expected bands
// follow from plain rounding.
Document twoFilters() {
    Document document;
    document.preamp = -6.3;
    document.filters = {Filter{FilterKind::Peaking, 21, 6.75, 1.10, 2},
                        Filter{FilterKind::LowShelf, 105, 5.45, std::nullopt, 3}};
    return document;
}

// The gain of -3.0 makes a band that was not flattened show up, and the varying slopes do so for a
// slope taken from the wrong band. Band 5 gets type 4 in place of 5 % 3 = 2, to have one type that
// is not flat at 0 dB.
std::vector<Peq> deviceBands() {
    std::vector<Peq> bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(Peq{i == 5 ? 4 : i % 3, PeqPostList::eq_freq_list()[static_cast<std::size_t>(10 * i)], -3.0,
                            2.0, PeqPostList::eq_s_list()[static_cast<std::size_t>(i % 25)]});
    return bands;
}

TEST(ParametricEqSnapTest, FiltersTakeTheFirstBandsAndTheRestBecomeFlatWhereTheyAre) {
    const auto before = deviceBands();
    const auto bands = snapToBands(twoFilters(), before);
    ASSERT_EQ(bands.size(), 31u);
    EXPECT_EQ(bands[0], (Peq{0, 20.9, 6.8, 1.12, before[0].s}));
    EXPECT_EQ(bands[1], (Peq{1, 105, 5.4, 0.71, before[1].s})) << "a shelf without Q takes Q 0.71, its slope stays";
    for (std::size_t i = 2; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].gain, 0.0) << i;
        EXPECT_EQ(bands[i].freq, before[i].freq) << i;
        EXPECT_EQ(bands[i].q, before[i].q) << i;
        EXPECT_EQ(bands[i].s, before[i].s) << i;
    }
    EXPECT_EQ(bands[2].type, 2);
    EXPECT_EQ(bands[5].type, 0) << "a high-pass at 0 dB is not flat; the band becomes peaking";
    // Measures the 29 remaining bands by their response, which also catches a type that still
    // filters at 0 dB gain.
    const auto flat = EqCurveUtil::getMultiFreq(
        EqCurveUtil::sectionsOf(std::vector<Peq>(bands.begin() + 2, bands.end())), EqCurveUtil::evaluationGrid());
    for (double db : flat)
        ASSERT_NEAR(db, 0.0, 1e-9);
}

TEST(ParametricEqSnapTest, ExactSectionsUseTheFilesOwnValues) {
    const auto sections = exactSections(twoFilters());
    ASSERT_EQ(sections.size(), 2u);
    // 6.75, 21 and 1.10 go in unsnapped, not as the rungs 6.8, 20.9 and 1.12; otherwise the
    // difference measured against the device would hide the error of snapping.
    EXPECT_EQ(sections[0], BiquadDesign::getSectionsMatrix(6.75, 21, 1.10, 0));
    EXPECT_EQ(sections[1], BiquadDesign::getSectionsMatrix(5.45, 105, kShelfQWithoutQ, 1));
}

TEST(ParametricEqSnapTest, LargestDifferenceIsZeroOnlyForTheSameResponse) {
    const auto sections = exactSections(twoFilters());
    EXPECT_EQ(largestDifferenceDb(sections, sections), 0.0);
    // One peak of +6 dB removed: the difference is the peak's height at its centre frequency (on the grid).
    Document onePeak;
    onePeak.filters = {Filter{FilterKind::Peaking, 1000, 6.0, 1.0, 1}};
    // An empty list of sections stands for a flat 0 dB response, so the difference is the peak
    // itself.
    EXPECT_NEAR(largestDifferenceDb(exactSections(onePeak), {}), 6.0, 0.01);
    // A peak below 20 Hz is measured only from 20 Hz up.
    onePeak.filters[0].freq = 10;
    EXPECT_LT(largestDifferenceDb(exactSections(onePeak), {}), 6.0);
}

TEST(ParametricEqSnapTest, PlanHoldsTheBandsTheVolumeAndTheDifference) {
    // The file's preamp alone would give -20 - 6.3 = -26.3, so -26.5. The -32.5 expected below
    // comes from the headroom the filters take: -20 - 12.2 = -32.2, rounded down.
    const auto plan = planImport(twoFilters(), deviceBands(), -20.0);
    EXPECT_EQ(plan.bands, snapToBands(twoFilters(), deviceBands()));
    EXPECT_EQ(plan.volume, -20.0);
    // The device's bands (cut only) needed no headroom; the file's need 12.2 dB (its peak and shelf add up
    // below 100 Hz, more than its -6.3 dB preamp says): -20 dB becomes -32.5 dB on the volume's steps.
    EXPECT_EQ(plan.newVolume, -32.5);
    EXPECT_EQ(plan.largestDifferenceDb,
              largestDifferenceDb(exactSections(twoFilters()), EqCurveUtil::sectionsOf(plan.bands)));
    EXPECT_GT(plan.largestDifferenceDb, 0.0);
    EXPECT_LT(plan.largestDifferenceDb, 1.0);

    Document onLadders;
    onLadders.filters = {Filter{FilterKind::HighShelf, 4000, -3.2, 0.71, 1}};
    const auto exact = planImport(onLadders, deviceBands(), -20.0);
    EXPECT_NEAR(exact.largestDifferenceDb, 0.0, 1e-9) << "values on the ladders are followed exactly";
    EXPECT_FALSE(exact.newVolume) << "no preamp line, no volume change";
}

}  // namespace
}  // namespace dsp_panel::parametric_eq
