/*
 * Checks how a graph's dB range is fitted to a curve, and which gains are labelled inside a range.
 * Fitting starts from 12 to -24 dB and moves either end outward in 6 dB steps, no further than 48
 * and -60. The two tables are independent, and each row's name is printed when its comparison
 * fails.
 */
#include "ui/util/GraphRange.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace dsp_panel {

// Stays outside the unnamed namespace so that gtest finds it by argument-dependent lookup and
// prints a failed range readably.
void PrintTo(const GraphRange& range, std::ostream* os) {
    *os << range.top << " .. " << range.bottom << " dB";
}

namespace {

TEST(GraphRangeTest, TheRangeHoldsTheCurveInWholeStepsWithinTheWidest) {
    const double inf = std::numeric_limits<double>::infinity();
    // 12.1 needs the next step, 18, while 12.0000001 still counts as 12.
    const struct {
        const char* name;
        std::vector<double> db;
        GraphRange range;
    } cases[] = {
        {"flat", {0.0, 0.0}, {12, -24}},
        {"inside the default", {11.9, -23.9}, {12, -24}},
        {"a sum of doubles a hair over +12 dB", {12.0000001}, {12, -24}},
        {"just over the top", {12.1}, {18, -24}},
        {"+20.7 dB", {20.7, -1.0}, {24, -24}},
        {"+34.3 dB", {34.3}, {36, -24}},
        {"exactly a step", {36.0}, {36, -24}},
        {"below the bottom", {0.0, -24.5}, {12, -30}},
        {"both ways", {13.0, -31.0}, {18, -36}},
        {"beyond the widest", {80.0, -200.0}, {48, -60}},
        {"an exact notch is left out", {3.0, -inf}, {12, -24}},
        {"nothing to show", {}, {12, -24}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph_range::fitting(c.db), c.range) << c.name;
}

TEST(GraphRangeTest, LabelsStandOnEveryStepAndNeverCrowd) {
    // Spacing depends on the span: 54 dB keeps 6 dB labels, 60 dB switches to multiples of 12, so
    // a top of 42 is itself unlabelled.
    const struct {
        const char* name;
        GraphRange range;
        std::vector<double> labels;
    } cases[] = {
        {"the default", {12, -24}, {12, 6, 0, -6, -12, -18, -24}},
        {"raised to +24 dB", {24, -24}, {24, 18, 12, 6, 0, -6, -12, -18, -24}},
        {"54 dB across", {30, -24}, {30, 24, 18, 12, 6, 0, -6, -12, -18, -24}},
        {"60 dB across: every 12 dB", {36, -24}, {36, 24, 12, 0, -12, -24}},
        {"an end off the 12 dB steps", {42, -24}, {36, 24, 12, 0, -12, -24}},
        {"the widest", {48, -60}, {48, 36, 24, 12, 0, -12, -24, -36, -48, -60}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph_range::labelledGains(c.range), c.labels) << c.name;
}

}  // namespace
}  // namespace dsp_panel
