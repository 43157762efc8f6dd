#include "ui/view/PeqCurve.h"
#include "tests/ui/view/ControlsFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/view/ZOVuveDor.h"

#include <QImage>

namespace dsp_panel {
namespace {

using testing::ControlsFixture;

// The curve widget keeps its curve between frames: what it shows must still follow every change of
// the bands and of its size, exactly as a curve computed afresh.
class PeqCurveCacheTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        ZOVuveDor::initializeForHeight(1080);
    }

    static QImage picture(PeqCurve& curve) {
        QImage image(curve.size(), QImage::Format_ARGB32_Premultiplied);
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

}  // namespace
}  // namespace dsp_panel
