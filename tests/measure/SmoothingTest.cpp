/*
 * Checks the smoothing choices from their text form through their width at a frequency to the
 * smoothed curve. Curves are built on the analysis grid, evenly spaced in log frequency, so a
 * width in octaves covers a run of neighbouring points. The main test works out every window again
 * by plain search and compares it with smooth(), taking the width from smoothingWidthOctaves,
 * which has its own test against fixed figures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "measure/Response.h"
#include "measure/Smoothing.h"

namespace z83::measure {
namespace {

using Kind = Smoothing::Kind;

// Level 0 dB everywhere, so smoothing must leave it flat. The phase is 10 rather than 0 so that a
// result with its phase cleared would be noticed.
Curve flatCurve() {
    Curve curve;
    curve.frequencies = logGrid(kGridLowestHz, kGridHighestHz);
    curve.db.assign(curve.frequencies.size(), 0.0);
    curve.phaseDegrees.assign(curve.frequencies.size(), 10.0);
    return curve;
}

// Distance is measured as a ratio, to suit the log grid: seen from 1000 Hz, 500 and 2000 are
// equally far. On a tie the lower index stays, and an empty curve gives 0, which is then no valid
// index.
std::size_t indexNear(const Curve& curve, double frequency) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < curve.frequencies.size(); ++i)
        if (std::abs(std::log(curve.frequencies[i] / frequency)) <
            std::abs(std::log(curve.frequencies[best] / frequency)))
            best = i;
    return best;
}

TEST(SmoothingTest, NamesReadAndWriteBack) {
    struct Case {
        const char* text;
        std::optional<Smoothing> expected;
        const char* name;
    };
    // Reading is exact: a trailing space, a capital letter or a fraction that is not offered is
    // refused. The written name is longer than the text for fractions, "1/6" becoming "1/6
    // octave".
    const Case cases[] = {
        {"none", Smoothing{}, "none"},
        {"1/1", Smoothing{Kind::FractionalOctave, 1}, "1/1 octave"},
        {"1/6", Smoothing{Kind::FractionalOctave, 6}, "1/6 octave"},
        {"1/48", Smoothing{Kind::FractionalOctave, 48}, "1/48 octave"},
        {"variable", Smoothing{Kind::Variable, 0}, "variable"},
        {"psychoacoustic", Smoothing{Kind::Psychoacoustic, 0}, "psychoacoustic"},
        {"1/5", std::nullopt, ""},
        {"1/0", std::nullopt, ""},
        {"1/6 ", std::nullopt, ""},
        {"Variable", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSmoothing(c.text), c.expected);
        if (c.expected) {
            EXPECT_EQ(smoothingName(*c.expected), c.name);
        }
    }
}

TEST(SmoothingTest, WidthsFollowTheirDefinitions) {
    struct Case {
        const char* name;
        Smoothing smoothing;
        double frequency;
        double octaves;
    };
    // Between its two corners a width moves evenly in log width over log frequency, so halfway it
    // is the geometric mean of the ends. At 1 kHz, midway between 100 Hz and 10 kHz, the variable
    // width is sqrt(1/48 · 1/3) = 1/12 octave. The psychoacoustic one narrows instead, from 1/3 to
    // 1/6, and is about 0.236 octave at 316 Hz. Outside the corners the end width holds.
    const Case cases[] = {
        {"none", {}, 1000, 0},
        {"1/3", {Kind::FractionalOctave, 3}, 50, 1.0 / 3},
        {"variable below 100 Hz", {Kind::Variable, 0}, 40, 1.0 / 48},
        {"variable at 1 kHz, halfway in log f", {Kind::Variable, 0}, 1000, std::sqrt(1.0 / 48 / 3)},
        {"variable above 10 kHz", {Kind::Variable, 0}, 15000, 1.0 / 3},
        {"psychoacoustic below 100 Hz", {Kind::Psychoacoustic, 0}, 30, 1.0 / 3},
        {"psychoacoustic halfway", {Kind::Psychoacoustic, 0}, std::sqrt(1e5), std::sqrt(1.0 / 18)},
        {"psychoacoustic above 1 kHz", {Kind::Psychoacoustic, 0}, 8000, 1.0 / 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(smoothingWidthOctaves(c.smoothing, c.frequency), c.octaves, 1e-12);
    }
}

// One grid point raised by 20 dB: every point whose window holds it becomes the power mean of the
// window's points (the raised one and the rest at 0 dB), every other stays at 0 dB.
TEST(SmoothingTest, ASpikeSpreadsOverExactlyTheWindowAsAPowerMean) {
    const Smoothing kinds[] = {{Kind::FractionalOctave, 1},  {Kind::FractionalOctave, 2},  {Kind::FractionalOctave, 3},
                               {Kind::FractionalOctave, 6},  {Kind::FractionalOctave, 12}, {Kind::FractionalOctave, 24},
                               {Kind::FractionalOctave, 48}, {Kind::Variable, 0},          {Kind::Psychoacoustic, 0}};
    for (const auto& smoothing : kinds) {
        // For the variable kind these lie below, inside and above the range where the width
        // changes.
        for (double at : {60.0, 1000.0, 12000.0}) {
            SCOPED_TRACE(smoothingName(smoothing) + " at " + std::to_string(at));
            auto curve = flatCurve();
            const std::size_t spike = indexNear(curve, at);
            curve.db[spike] = 20;
            const auto smoothed = smooth(curve, smoothing);
            const auto& f = curve.frequencies;
            for (std::size_t i = 0; i < f.size(); ++i) {
                // The window is centred on the point being smoothed and takes that point's own
                // width, not the spike's, so with a varying width the spike's reach differs on its
                // two sides.
                const double half = smoothingWidthOctaves(smoothing, f[i]) / 2;
                int points = 0;
                bool holdsSpike = false;
                // The small allowance keeps points that lie on the window's edge inside it,
                // whichever way the logarithm rounds.
                for (std::size_t j = 0; j < f.size(); ++j)
                    if (std::abs(std::log2(f[j] / f[i])) <= half + 1e-9) {
                        ++points;
                        holdsSpike = holdsSpike || j == spike;
                    }
                // 20 dB is a power of 100 and each other point has a power of 1. With 9 points in
                // the window the mean is (100 + 8) / 9 = 12, which is 10.79 dB.
                const double expected = holdsSpike ? 10 * std::log10((100.0 + points - 1) / points) : 0.0;
                ASSERT_NEAR(smoothed.db[i], expected, 1e-9) << f[i] << " Hz";
            }
            EXPECT_EQ(smoothed.phaseDegrees, curve.phaseDegrees);
            EXPECT_EQ(smoothed.frequencies, curve.frequencies);
        }
    }
}

TEST(SmoothingTest, RawCurveIsKeptAndNoneChangesNothing) {
    auto curve = flatCurve();
    // A ripple of 6 dB that repeats about every 9 points; unsmoothed, neighbours can differ by up
    // to about 4.1 dB, well above the 0.5 dB allowed after smoothing.
    for (std::size_t i = 0; i < curve.db.size(); ++i)
        curve.db[i] = 6 * std::sin(static_cast<double>(i) * 0.7);
    const auto before = curve.db;
    EXPECT_EQ(smooth(curve, {}).db, before);
    const auto third = smooth(curve, {Kind::FractionalOctave, 3});
    // smooth() returns a new curve, so the measured one can be smoothed again with another choice.
    EXPECT_EQ(curve.db, before);
    const std::size_t mid = indexNear(curve, 1000);
    EXPECT_LT(std::abs(third.db[mid] - third.db[mid + 1]), 0.5);  // the ripple is gone
}

}  // namespace
}  // namespace z83::measure
