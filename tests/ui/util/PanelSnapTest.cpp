// The snapping of typed values that the number fields and z83ctl share.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ui/model/DynamicsStage.h"
#include "ui/util/PanelSnap.h"

namespace dsp_panel {
namespace {

// A std::function lets one table hold both plain snapping functions and lambdas that carry their
// own limits.
struct SnapCase {
    std::string what;
    std::function<double(double)> snap;
    double typed;
    double expected;
};

TEST(PanelSnap, TypedValuesLandOnTheRungsTheFieldsAccept) {
    // The limits are captured by value because the returned lambda outlives this call's parameter.
    const auto dynamics = [](ValueLimits limits) {
        return [limits](double v) { return snapTypedDynamics(limits, v); };
    };
    // The rounding rule differs by quantity. Gain is cut toward zero to fifths of a dB: -3.3 is
    // -16.5 fifths, cut to -16, which gives -3.2. Volume goes to the nearest half, and a tie such
    // as -20.25 goes up to -20.0. A ratio tie goes down, so 4.2 between 4.0 and 4.4 becomes 4.0.
    // Out-of-range input ends at the nearer limit.
    const std::vector<SnapCase> cases{
        {"frequency on a rung", snapTypedFrequency, 1000, 1000},
        {"frequency between rungs", snapTypedFrequency, 1003, 1000},
        {"frequency nearer the upper rung", snapTypedFrequency, 1018, 1020},
        {"frequency below the ladder", snapTypedFrequency, 5, 19.7},
        {"frequency above the ladder", snapTypedFrequency, 30000, 20600},
        {"Q between rungs", snapTypedQ, 1.3, 1.3},
        {"Q nearer 1.06", snapTypedQ, 1.04, 1.06},
        {"Q below the ladder", snapTypedQ, 0.1, 0.4},
        {"Q above the ladder", snapTypedQ, 500, 128},
        {"gain truncated toward 0", snapTypedGain, -3.3, -3.2},
        {"gain truncated, positive", snapTypedGain, 5.55, 5.4},
        {"gain on a step keeps it", snapTypedGain, 0.6, 0.6},
        {"small negative gain is 0", snapTypedGain, -0.1, 0.0},
        {"gain above the range", snapTypedGain, 40, 12},
        {"gain below the range", snapTypedGain, -30, -24},
        // Far beyond the ends: a value with more digits than an integer holds keeps to its near end.
        {"gain far above the range", snapTypedGain, 1e19, 12},
        {"gain far below the range", snapTypedGain, -1e300, -24},
        {"volume between steps", snapTypedVolume, -20.3, -20.5},
        {"volume halfway goes to the louder step", snapTypedVolume, -20.25, -20.0},
        {"volume above the range", snapTypedVolume, 10, 0},
        {"volume far above the range", snapTypedVolume, 1e19, 0},
        {"volume far below the range", snapTypedVolume, -1e19, -120},
        {"frequency far above the ladder", snapTypedFrequency, 1e300, 20600},
        {"Q far below the ladder", snapTypedQ, -1e19, 0.4},
        {"ratio nearer the upper rung", snapTypedRatio, 4.3, 4.4},
        {"ratio halfway goes down", snapTypedRatio, 4.2, 4.0},
        {"ratio beyond the ladder", snapTypedRatio, 200, 100},
        {"attack kept to its range", dynamics({dynamics_parameters::kAttack.min, dynamics_parameters::kAttack.max}), 0,
         0.1},
        {"DRC threshold kept to its range",
         dynamics({dynamics_parameters::kDrcdreThreshold.min, dynamics_parameters::kDrcdreThreshold.max}), -30, -40},
        {"release inside its range", dynamics({dynamics_parameters::kRelease.min, dynamics_parameters::kRelease.max}),
         7.6, 7.6},
    };
    for (const auto& c : cases) {
        // The trace names the row in a failure message and ends with each pass of the loop.
        SCOPED_TRACE(c.what);
        // The comparison is exact, so a snapped result must be the very double that the expected
        // literal denotes, with no rounding residue.
        EXPECT_EQ(c.snap(c.typed), c.expected);
    }
}

TEST(PanelSnap, TruncateToFifthJudgesTheDecimalTextNotTheBinaryValue) {
    // 0.6 is a little below 3/5 in binary; read as text it is exactly three fifths.
    EXPECT_EQ(truncateToFifth(0.6), 0.6);
    // -1.39 is -6.95 fifths; dropping the fraction leaves -6, hence -1.2, where rounding to the
    // nearest would give -1.4.
    EXPECT_EQ(truncateToFifth(-1.39), -1.2);
    EXPECT_EQ(truncateToFifth(-0.19), 0.0);
    // Negative zero compares equal to 0.0, so the line above cannot tell them apart; only the sign
    // bit shows that no minus sign survives.
    EXPECT_FALSE(std::signbit(truncateToFifth(-0.19)));
}

}  // namespace
}  // namespace dsp_panel
