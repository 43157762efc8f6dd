/*
 * Exercises movement along an ascending ladder of values and the choice of its nearest rung.
 * Stepping is tested both from a rung's index and from a free value, and nearness both by distance
 * and by ratio. The tables share one five-rung ladder, whose doubling makes the two kinds of
 * nearness disagree between rungs.
 */
#include "ui/util/LadderSearch.h"
#include "ui/eqtext/ParametricEqSnap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dsp_panel;

namespace {

const std::vector<double> kLadder{1.0, 2.0, 4.0, 8.0, 16.0};

// Positions are indices from 0 to 4 here, and -1 means standing on no rung. From -1 a step in
// either direction lands on index 0, whatever its size.
TEST(LadderSearch, StepsByRungsFromAPositionAndKeepsToTheLadder) {
    const struct {
        const char* name;
        int position;
        int rungs;
        int expected;
    } cases[] = {
        {"one up", 1, 1, 2},
        {"one down", 1, -1, 0},
        {"ten up stops at the top", 1, 10, 4},
        {"ten down stops at the bottom", 3, -10, 0},
        {"on no rung, up: the first rung", -1, 1, 0},
        {"on no rung, ten down: the first rung", -1, -10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepLadderPosition(kLadder, c.position, c.rungs), c.expected) << c.name;
    EXPECT_EQ(stepLadderPosition({}, 0, 1), -1) << "an empty ladder has no position";
}

// Off a rung, the first step only reaches the neighbouring rung: 5.0 two up passes 8 and ends at
// 16. A value outside the ladder goes to the nearer end even when stepping away, and zero steps
// return the value unchanged, on a rung or not.
TEST(LadderSearch, StepsFromAValueOntoTheNearestRungOnTheWay) {
    const struct {
        const char* name;
        double value;
        int rungs;
        double expected;
    } cases[] = {
        {"on a rung, up", 4.0, 1, 8.0},
        {"on a rung, down", 4.0, -1, 2.0},
        {"on a rung, two up", 2.0, 2, 8.0},
        {"between rungs, up: the rung above", 5.0, 1, 8.0},
        {"between rungs, down: the rung below", 5.0, -1, 4.0},
        {"between rungs, two up", 5.0, 2, 16.0},
        {"between rungs, two down", 5.0, -2, 2.0},
        {"below the ladder, down: the first rung", 0.5, -1, 1.0},
        {"below the ladder, up: the first rung", 0.5, 1, 1.0},
        {"above the ladder, up: the last rung", 20.0, 1, 16.0},
        {"above the ladder, down: the last rung", 20.0, -1, 16.0},
        {"at the top, up", 16.0, 1, 16.0},
        {"no step", 5.0, 0, 5.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepFromValue(kLadder, c.value, c.rungs), c.expected) << c.name;
}

// The nearest rung by distance and, for frequency and Q ladders, by ratio: the two agree at the ends and on a
// rung, and differ between rungs where the ratio counts the distance above as smaller.
TEST(LadderSearch, TheNearestRungByDistanceOrByRatio) {
    const struct {
        const char* name;
        double value;
        double byDistance;
        double byRatio;
    } cases[] = {
        {"below the ladder", 0.25, 1.0, 1.0},
        {"above the ladder", 40.0, 16.0, 16.0},
        {"on a rung", 4.0, 4.0, 4.0},
        {"nearer the rung below", 4.5, 4.0, 4.0},
        {"nearer the rung above", 7.5, 8.0, 8.0},
        {"halfway: the lower by distance, the upper by ratio", 6.0, 4.0, 8.0},
    };
    // For 6.0 both rungs are 2 away and the tie goes down to 4, but 8/6 is about 1.33 against 6/4
    // = 1.5, so the ratio picks 8.
    for (const auto& c : cases) {
        EXPECT_EQ(takeClose(kLadder, c.value), c.byDistance) << c.name;
        EXPECT_EQ(parametric_eq::nearestOnLogScale(kLadder, c.value), c.byRatio) << c.name;
    }
    EXPECT_EQ(takeClose({}, 3.0), 3.0) << "an empty ladder keeps the value";
}

}  // namespace
