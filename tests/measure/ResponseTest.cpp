// Positions on grids of their own averaged on one: a sweep's analysis grid beside tables read from files.
#include "measure/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace z83::measure {
namespace {

// A curve on `frequencies` whose level is `level(f)` and phase `phase(f)`.
Curve curveOf(
    const std::vector<double>& frequencies, const std::function<double(double)>& level,
    const std::function<double(double)>& phase = [](double) { return 0.0; }) {
    Curve curve;
    curve.frequencies = frequencies;
    for (const double f : frequencies) {
        curve.db.push_back(level(f));
        curve.phaseDegrees.push_back(phase(f));
    }
    return curve;
}

// A table as a measurement program exports it, every 1/`perOctave` octave from `lowest` to `highest`.
std::vector<double> tableGrid(double lowest, double highest, int perOctave) {
    std::vector<double> grid;
    for (double f = lowest; f <= highest * 1.0001; f *= std::exp2(1.0 / perOctave))
        grid.push_back(f);
    return grid;
}

double powerMean(double a, double b) {
    return 10 * std::log10((std::pow(10, a / 10) + std::pow(10, b / 10)) / 2);
}

struct GridCase {
    std::string name;
    Curve first;
    Curve second;
    double expectedLowestHz;
    double expectedHighestHz;
    std::function<double(double)> expectedDb;
};

std::vector<GridCase> gridCases() {
    const auto slope = [](double f) { return 6 * std::log2(f / 100); };
    return {
        {"OneGrid", curveOf(logGrid(10, 24000), [](double) { return 0.0; }),
         curveOf(logGrid(10, 24000), [](double) { return 10 * std::log10(3.0); }), 10, 24000,
         [](double) { return 10 * std::log10(2.0); }},
        // The fault this guards against: a table on another grid counted for nothing, the average was the sweep.
        {"ASweepAndATableOfAnotherGrid", curveOf(logGrid(10, 24000), [](double) { return 0.0; }),
         curveOf(tableGrid(20, 20000, 24), [](double) { return 10.0; }), 20, 20000,
         [](double) { return powerMean(0, 10); }},
        // Levels linear over log frequency come through the interpolation exactly, between the table's points too.
        {"ASlopeOnACoarseTable", curveOf(logGrid(10, 24000), slope), curveOf(tableGrid(30, 15360, 3), slope), 30, 15360,
         slope},
        {"OnlyWhatBothCover", curveOf(logGrid(10, 24000), [](double) { return -3.0; }),
         curveOf(tableGrid(100, 800, 12), [](double) { return -3.0; }), 100, 800, [](double) { return -3.0; }},
    };
}

class AverageOnOneGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(AverageOnOneGridTest, EveryPositionCountsOnTheFrequenciesAllCover) {
    const GridCase& c = GetParam();
    const auto average = averageOnOneGrid({c.first, c.second});
    ASSERT_TRUE(average);
    ASSERT_FALSE(average->frequencies.empty());
    EXPECT_NEAR(average->frequencies.front(), c.expectedLowestHz, 1e-9 * c.expectedLowestHz);
    EXPECT_LE(average->frequencies.back(), c.expectedHighestHz * (1 + 1e-9));
    // The analysis grid's spacing, to within one step of the end.
    EXPECT_GT(average->frequencies.back(), c.expectedHighestHz * std::exp2(-1.0 / kGridPointsPerOctave) * (1 - 1e-9));
    ASSERT_EQ(average->db.size(), average->frequencies.size());
    ASSERT_EQ(average->phaseDegrees.size(), average->frequencies.size());
    for (std::size_t i = 0; i < average->frequencies.size(); ++i)
        ASSERT_NEAR(average->db[i], c.expectedDb(average->frequencies[i]), 1e-9) << average->frequencies[i] << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Grids, AverageOnOneGridTest, ::testing::ValuesIn(gridCases()),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST(AverageOnOneGridTest, GridsThatShareNoFrequenciesAreNotJoined) {
    const Curve bass = curveOf(tableGrid(20, 200, 12), [](double) { return 0.0; });
    const Curve treble = curveOf(tableGrid(2000, 20000, 12), [](double) { return 0.0; });
    EXPECT_FALSE(averageOnOneGrid({bass, treble}));
    EXPECT_FALSE(averageOnOneGrid({}));
    EXPECT_TRUE(averageOnOneGrid({bass}));
}

// The phase is the first position's, interpolated the short way round where it wraps.
TEST(AverageOnOneGridTest, ThePhaseIsTheFirstsAndWrapsTheShortWay) {
    const Curve first{{100, 200}, {0, 0}, {170, -170}};
    const Curve second{{100, 200}, {0, 0}, {0, 0}};
    const auto average = averageOnOneGrid({first, second});
    ASSERT_TRUE(average);
    const std::size_t middle = average->frequencies.size() / 2;  // 1/2 octave above 100 Hz
    EXPECT_NEAR(average->frequencies[middle], 100 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(std::abs(average->phaseDegrees[middle]), 180, 1e-6);
    for (const double phase : average->phaseDegrees) {
        EXPECT_GT(phase, -180);
        EXPECT_LE(phase, 180);
        EXPECT_GE(std::abs(phase), 170 - 1e-9);
    }
}

}  // namespace
}  // namespace z83::measure
