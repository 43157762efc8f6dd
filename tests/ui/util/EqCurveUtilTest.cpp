/*
 * Checks the drawn equaliser curve from single filter sections up to whole cascades. A band is
 * turned into a section by BiquadDesign, and EqCurveUtil gives the combined response of a list of
 * sections in decibels at each frequency of a grid. Known points of each filter type come first,
 * then the exact edge values (0 dB and minus infinity), the layout of the grid, and a comparison
 * with a slower evaluation at each point. The last test covers products too small for a double.
 */
#include "ui/util/EqCurveUtil.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dsp_panel;

namespace {

// Runs the normal grid evaluation with a grid of one frequency, so single points go through the
// same code as the full curve.
double responseAt(const std::vector<Coeff>& sections, double frequency) {
    return EqCurveUtil::getMultiFreq(sections, std::vector<double>{frequency}).at(0);
}

struct ResponseCase {
    const char* name;
    Peq band;
    double frequency;
    double expectedDb;
    // A wide tolerance states a range rather than a value: -200 with 140 accepts a notch anywhere
    // from -340 to -60 dB. A tolerance of 0.0 demands the exact result.
    double tolerance;
};

TEST(EqCurveUtil, SingleBandResponses) {
    const double inf = std::numeric_limits<double>::infinity();
    // Bands are given as type, frequency, gain, Q and s. At the corner a shelf has half its gain,
    // -6 of -12 dB, and a low-pass has a magnitude equal to its Q, so 0.71 gives about -2.97 dB.
    const ResponseCase cases[] = {
        {"+6 dB peak at its centre", {0, 1000.0, 6.0, 1.0, 0.0}, 1000.0, 6.0, 1e-9},
        {"+6 dB peak an octave below", {0, 1000.0, 6.0, 1.0, 0.0}, 500.0, 1.88, 0.01},
        {"+6 dB peak an octave above", {0, 1000.0, 6.0, 1.0, 0.0}, 2000.0, 1.88, 0.01},
        {"-12 dB peak at its centre", {0, 125.0, -12.0, 4.0, 0.0}, 125.0, -12.0, 1e-9},
        {"low shelf, below", {1, 1000.0, -12.0, 0.71, 0.0}, 10.0, -12.0, 0.01},
        {"low shelf, above", {1, 1000.0, -12.0, 0.71, 0.0}, 24000.0, 0.0, 0.01},
        {"low shelf, at the corner", {1, 1000.0, -12.0, 0.71, 0.0}, 1000.0, -6.0, 1e-9},
        {"high shelf, below", {2, 1000.0, -12.0, 0.71, 0.0}, 10.0, 0.0, 0.01},
        {"high shelf, above", {2, 1000.0, -12.0, 0.71, 0.0}, 24000.0, -12.0, 0.01},
        {"low-pass passes lows", {3, 1000.0, 0.0, 0.71, 0.0}, 10.0, 0.0, 0.01},
        {"low-pass at its corner", {3, 1000.0, 0.0, 0.71, 0.0}, 1000.0, 20 * std::log10(0.71), 1e-9},
        {"low-pass cuts highs", {3, 1000.0, 0.0, 0.71, 0.0}, 20000.0, -50.0, 10.0},
        {"high-pass cuts lows", {4, 1000.0, 0.0, 0.71, 0.0}, 10.0, -80.0, 1.0},
        {"high-pass passes highs", {4, 1000.0, 0.0, 0.71, 0.0}, 24000.0, 0.0, 0.05},
        {"band-pass peaks at 0 dB", {5, 1000.0, 0.0, 2.0, 0.0}, 1000.0, 0.0, 1e-9},
        {"notch is deep at its centre", {6, 1000.0, 0.0, 2.0, 0.0}, 1000.0, -200.0, 140.0},
        {"all-pass is flat", {7, 1000.0, 0.0, 2.0, 0.0}, 3000.0, 0.0, 1e-9},
        {"unknown type 9 is flat", {9, 1000.0, 12.0, 2.0, 0.0}, 1000.0, 0.0, 0.0},
        {"unknown type -1 is flat", {-1, 1000.0, 12.0, 2.0, 0.0}, 1000.0, 0.0, 0.0},
        {"unknown type 8 is flat", {8, 1000.0, -12.0, 2.0, 0.0}, 50.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        // The arguments are in a different order from the fields of Peq: gain, frequency, Q, type.
        const auto section = BiquadDesign::getSectionsMatrix(c.band.gain, c.band.freq, c.band.q, c.band.type);
        // Sections come with a0 already scaled to 1, and this holds for the unknown types as well.
        EXPECT_EQ(section.a0, 1.0) << c.name;
        const double db = responseAt({section}, c.frequency);
        EXPECT_NEAR(db, c.expectedDb, c.tolerance) << c.name;
        EXPECT_NE(db, inf) << c.name;
    }
}

TEST(EqCurveUtil, FlatBandsContributeExactlyZeroDecibels) {
    std::vector<Coeff> flat;
    for (double f : {20.1, 1000.0, 20200.0})
        flat.push_back(BiquadDesign::getSectionsMatrix(0.0, f, 1.0, 0));
    // Compared without tolerance: at 0 dB the numerator and denominator of a peak are the same, so
    // their ratio is exactly 1 and its logarithm 0.
    for (double db : EqCurveUtil::getMultiFreq(flat, EqCurveUtil::evaluationGrid()))
        ASSERT_EQ(db, 0.0);
    // The 5 dB gain has no effect, since an unknown type gives the default, flat section.
    EXPECT_EQ(BiquadDesign::getSectionsMatrix(5.0, 1000.0, 1.0, 42), Coeff{});
}

TEST(EqCurveUtil, AnExactZeroOfTheResponseIsMinusInfinity) {
    // A zero numerator over a denominator of 1 has magnitude 0 at every frequency, and the flat
    // section multiplied with it cannot change that.
    const Coeff silent{0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    const auto flat = BiquadDesign::getSectionsMatrix(0.0, 1000.0, 1.0, 0);
    for (double db : EqCurveUtil::getMultiFreq({flat, silent}, std::vector<double>{10.0, 1000.0, 24000.0}))
        EXPECT_EQ(db, -std::numeric_limits<double>::infinity());
}

TEST(EqCurveUtil, EvaluationGridHasTheLowPointsTheLadderAndTheHighPoints) {
    const auto& grid = EqCurveUtil::evaluationGrid().frequencies();
    const auto& ladder = PeqPostList::eq_freq_list();
    // The 33 extra points are 27 below the ladder and 6 above it, so the 362 ladder steps make 395
    // in all.
    ASSERT_EQ(grid.size(), ladder.size() + 33);
    ASSERT_EQ(grid.size(), 395u);
    EXPECT_EQ(grid[0], 10.0);
    EXPECT_EQ(grid[9], 10.9);
    EXPECT_EQ(grid[10], 11.5) << "there is no 11.0 Hz point";
    // From 11.5 Hz the points are 0.5 Hz apart: index 26 is 16 steps on, 11.5 + 8.0 = 19.5 Hz.
    EXPECT_EQ(grid[26], 19.5);
    EXPECT_TRUE(std::equal(ladder.begin(), ladder.end(), grid.begin() + 27));
    EXPECT_EQ(std::vector<double>(grid.end() - 6, grid.end()),
              (std::vector<double>{21000.0, 22000.0, 22500.0, 23000.0, 23500.0, 24000.0}));
    EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
}

// The grid path multiplies numerators and denominators apart; it must agree with the response of the
// cascade taken section by section at each frequency.
TEST(EqCurveUtil, GridResponseAgreesWithTheCascadeEvaluatedPointByPoint) {
    PeqList bands;
    for (int i = 0; i < 31; ++i) {
        // Every twelfth ladder step from index 1; band 30 lands on index 361, the last entry.
        const auto f = PeqPostList::eq_freq_list()[static_cast<size_t>(1 + 12 * i)];
        // Cycles through peak, low shelf and high shelf with gains from -6 to +6 dB and Q from 0.5
        // to 1.5, so that the sections differ.
        bands.push_back(std::make_shared<Peq>(Peq{i % 3, f, (i % 7) * 2.0 - 6.0, 0.5 + 0.25 * (i % 5), 1.0}));
    }
    const auto sections = EqCurveUtil::sectionsOf(bands);
    ASSERT_EQ(sections.size(), 31u);
    const auto& grid = EqCurveUtil::evaluationGrid();
    const auto fast = EqCurveUtil::getMultiFreq(sections, grid);
    ASSERT_EQ(fast.size(), grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        // The angle per sample at a rate of 96000 Hz: 24000 Hz, the top of the grid, becomes a
        // quarter turn.
        const Complex h = EqCurveUtil::getFreqw(sections, EqCurveUtil::kTwoPi * grid.frequencies()[i] / 96000.0);
        const double db = 20.0 * std::log(std::sqrt(h.re * h.re + h.im * h.im)) / std::log(10.0);
        ASSERT_NEAR(fast[i], db, 1e-9) << grid.frequencies()[i] << " Hz";
    }
}

TEST(Complex, OperationsAreTheTextbookOnes) {
    const Complex a{3.0, 4.0};
    const Complex b{1.0, -2.0};
    // (3 + 4i)(1 - 2i) = 3 - 6i + 4i + 8 = 11 - 2i. Every result here is exact in a double, so
    // plain equality is enough.
    EXPECT_EQ(a.mul(b), (Complex{11.0, -2.0}));
    EXPECT_EQ(a.div(b), (Complex{-1.0, 2.0}));
    EXPECT_EQ(a.add(b), (Complex{4.0, 2.0}));
    EXPECT_EQ(a.addNum(0.5), (Complex{3.5, 4.0}));
    EXPECT_EQ(a.mulNum(-2.0), (Complex{-6.0, -8.0}));
    // With no sections the response is 1, the neutral value of a product.
    EXPECT_EQ(EqCurveUtil::getFreqw({}, 1.0), (Complex{1.0, 0.0}));
}

}  // namespace

// 31 sharp bands a little above 20 Hz: at 20 Hz each section's numerator and denominator are about
// 1e-7, so their products come near 1e-217 and the squares of those underflow. The grid's response
// must still be the sum of the sections' own responses.
TEST(EqCurveUtil, ManySharpBandsAtOneLowFrequencyKeepAFiniteResponse) {
    std::vector<Coeff> sections;
    // Gains alternate between -2.4 and 3.0 dB and centres cycle through 21.7, 22.1, 22.5 and 22.9
    // Hz, all with a Q of 9.
    for (int i = 0; i < 31; ++i)
        sections.push_back(BiquadDesign::getSectionsMatrix(i % 2 ? 3.0 : -2.4, 21.7 + 0.4 * (i % 4), 9.0, 0));
    const std::vector<double> frequencies = {20, 21.7, 23, 40, 1000};
    const ResponseGrid grid(frequencies);
    const auto cascade = grid.magnitudesDb(sections);
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        double sum = 0;
        // Magnitudes multiply along a cascade, so their decibels add up. A single section's square
        // is near 1e-14, far from underflow, which makes this sum a sound reference.
        for (const auto& section : sections)
            sum += ResponseGrid({frequencies[i]}).magnitudesDb({section})[0];
        // An underflow to zero would give an infinity or NaN here, so this stops first and names
        // the frequency.
        ASSERT_TRUE(std::isfinite(cascade[i])) << frequencies[i];
        EXPECT_NEAR(cascade[i], sum, 1e-6) << frequencies[i];
    }
}
