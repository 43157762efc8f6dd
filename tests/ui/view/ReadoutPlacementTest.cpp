/*
 * Checks placeReadout() against rectangles worked out by hand for a selected marker, a readout of
 * fixed size and other markers in its way. One table holds the scenes, which block different sides
 * so that the next choice has to be taken, and a single loop places the readout and names the case
 * on failure.
 */
#include "ui/view/ReadoutPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace dsp_panel {
namespace {

constexpr double kRadius = 13;
const QRectF kPlot(100, 50, 1800, 440);
const QSizeF kReadout(80, 66);

QRectF marker(double x, double y) {
    return {x - kRadius, y - kRadius, 2 * kRadius, 2 * kRadius};
}

struct PlacementCase {
    const char* name;
    QPointF centre;
    bool preferBelow;
    std::vector<QRectF> others;
    QRectF expected;
};

// The selected marker at (1000, 200) unless said otherwise; beside it the readout keeps 1.3 radii.
TEST(ReadoutPlacement, TakesTheFirstFreeSideThenTheNearestFreePlaceOnAnEdge) {
    // For the marker at (1000, 200), below gives x = 1000 - 80 / 2 = 960 and y = 200 + 13 = 213,
    // above gives y = 200 - 13 - 66 = 121, and right gives x = 1000 + 1.3 * 13 = 1016.9 and y =
    // 200 - 66 / 2 = 167. Near the right end x would be 1850, but the plot ends at 1900, so the
    // readout slides back to 1900 - 80 = 1820.
    const PlacementCase cases[] = {
        {"alone, raised: below", {1000, 200}, true, {}, {960, 213, 80, 66}},
        {"alone, flat: above", {1000, 200}, false, {}, {960, 121, 80, 66}},
        {"a marker under a raised point: above", {1000, 200}, true, {marker(1000, 250)}, {960, 121, 80, 66}},
        {"markers above and below: right",
         {1000, 200},
         false,
         {marker(1000, 150), marker(1000, 250)},
         {1016.9, 167, 80, 66}},
        {"above, below and right taken: left",
         {1000, 200},
         false,
         {marker(1000, 150), marker(1000, 250), marker(1060, 200)},
         {903.1, 167, 80, 66}},
        {"surrounded: the nearest free place on the plot's edge",
         {1000, 200},
         false,
         {marker(1000, 150), marker(1000, 250), marker(1060, 200), marker(940, 200)},
         {960, 50, 80, 66}},
        {"near the plot's right end: slid inside along its side", {1890, 200}, false, {}, {1820, 121, 80, 66}},
        {"on the top line with below taken: above would cover it, so right",
         {1000, 50},
         true,
         {marker(1000, 100)},
         {1016.9, 50, 80, 66}},
        {"no free place anywhere: the preferred side, which covers the least",
         {1000, 200},
         false,
         {kPlot},
         {960, 121, 80, 66}},
    };
    for (const PlacementCase& c : cases) {
        const QRectF placed = placeReadout({.plot = kPlot,
                                            .centre = c.centre,
                                            .radius = kRadius,
                                            .size = kReadout,
                                            .preferBelow = c.preferBelow,
                                            .obstacles = c.others});
        // 1.3 radii has no exact binary form, hence the tolerance; the size must come back exactly
        // as given.
        EXPECT_NEAR(placed.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(placed.y(), c.expected.y(), 1e-9) << c.name;
        EXPECT_EQ(placed.size(), c.expected.size()) << c.name;
    }
}

}  // namespace
}  // namespace dsp_panel
