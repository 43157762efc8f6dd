/*
 * Renders the curve widget into images and compares them, pixel for pixel, with a widget built on
 * the spot, then checks where the selected band's readout lands. Both tests write through the
 * controller and read the result back from the view, so they cover the way from a band edit to
 * what is shown. The design scale is shared state outside the fixture: it is set before each test,
 * and the test that changes it sets it back at its end.
 */
#include "ui/view/PeqCurve.h"
#include "tests/ui/view/ControlsFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/DesignScale.h"
#include "ui/view/PeqCurvePoints.h"
#include "ui/view/PeqPlotArea.h"

#include <QImage>

#include <functional>
#include <utility>

namespace dsp_panel {
namespace {

using testing::ControlsFixture;

// The curve widget keeps its curve between frames: what it shows must still follow every change of
// the bands and of its size, exactly as a curve computed afresh.
class PeqCurveCacheTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        DesignScale::initializeForHeight(1080);
    }

    static QImage picture(PeqCurve& curve) {
        QImage image(curve.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so without the fill two renders of the same curve
        // could differ wherever the widget paints nothing.
        image.fill(Qt::black);
        curve.render(&image);
        return image;
    }
    // What a curve widget built now, with nothing kept, shows at `size`.
    QImage freshPicture(QSize size) {
        PeqCurve fresh(peq());
        fresh.resize(size);
        return picture(fresh);
    }
    PeqController& peq() { return controller<PeqController>(); }
};

TEST_F(PeqCurveCacheTest, ShowsEachChangeOfTheBandsAndOfTheSize) {
    PeqCurve curve(peq());
    curve.resize(960, 270);
    // This first render also gives the widget a curve to keep; without it the later comparisons
    // could not catch a stale one.
    const QImage flat = picture(curve);
    EXPECT_EQ(flat, freshPicture(curve.size()));

    peq().setGain(9.0, 12);
    testsupport::drainEvents();
    const QImage raised = picture(curve);
    EXPECT_NE(raised, flat) << "the kept curve was drawn after the bands changed";
    EXPECT_EQ(raised, freshPicture(curve.size()));

    curve.resize(1920, 540);
    EXPECT_EQ(picture(curve), freshPicture(curve.size())) << "the kept curve was drawn at the old size";
}

// The selected band's readout in crowded layouts, with every band in turn selected: it stays in the plot
// and covers no other marker (the user saw "5.8dB" hidden under point 10 and "1.00kHz" over point 18).
TEST_F(PeqCurveCacheTest, TheReadoutCoversNoOtherMarkerInCrowdedLayouts) {
    const auto& ladder = PeqPostList::eq_freq_list();
    const struct {
        const char* name;
        std::function<std::pair<int, double>(int band)> rungAndGain;
    } layouts[] = {
        {"spread and flat",
         [](int i) {
             return std::pair{12 * i, 0.0};
         }},
        {"zigzag a few dB apart",
         [](int i) {
             return std::pair{12 * i, i % 2 ? 2.4 : -2.4};
         }},
        {"a staircase",
         [](int i) {
             return std::pair{12 * i, -6.0 + 0.6 * i};
         }},
        {"clustered from 800 Hz to 1.3 kHz",
         [](int i) {
             // Integer division picks the row and the remainder the column: i = 13 gets rung 192 +
             // 2 = 194 and 5.8 - 1.6 + 0.4 = 4.6 dB.
             return std::pair{192 + 2 * (i % 12), 5.8 - 1.6 * (i / 12) + 0.4 * (i % 3)};
         }},
        {"piled on the top line",
         [](int i) {
             return std::pair{150 + 4 * i, 12.0};
         }},
        {"piled on the bottom line",
         [](int i) {
             return std::pair{150 + 4 * i, -24.0};
         }},
    };
    PeqCurvePoints points(peq());
    for (const QSize size : {QSize(1920, 516), QSize(960, 258)}) {
        // The scale is twice the widget's height, 1032 for 516 and 516 for 258, so both sizes keep
        // the same ratio of widget to design.
        DesignScale::initializeForHeight(2 * size.height());
        points.resize(size);
        const PeqPlotArea area{QSizeF(size)};
        const QRectF plot(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom()));
        for (const auto& layout : layouts) {
            for (int band = 0; band < 31; ++band) {
                const auto [rung, gain] = layout.rungAndGain(band);
                // A refused edit would leave the band where the previous layout put it, so it ends
                // the test at once.
                ASSERT_TRUE(peq().setGainAndFreq(gain, ladder[rung], band));
            }
            for (int selected = 0; selected < 31; ++selected) {
                peq().setSelectIndex(selected);
                // No events are drained after the selection, so the readout must be current as
                // soon as the setter returns.
                const QRectF readout = points.readoutRect();
                // An empty rectangle intersects nothing and would pass the marker checks below
                // without proving anything.
                ASSERT_FALSE(readout.isEmpty()) << layout.name;
                EXPECT_TRUE(plot.contains(readout)) << layout.name << ", band " << selected + 1;
                for (int other = 0; other < 31; ++other) {
                    if (other == selected)
                        continue;
                    const QRectF common = readout.intersected(points.markerRect(other));
                    EXPECT_TRUE(common.isEmpty()) << layout.name << " at " << size.width() << " px: band "
                                                  << selected + 1 << "'s readout covers point " << other + 1;
                }
            }
        }
    }
    DesignScale::initializeForHeight(1080);
}

}  // namespace
}  // namespace dsp_panel
