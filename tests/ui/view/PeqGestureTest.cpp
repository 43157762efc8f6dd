#include "ui/view/PeqGesture.h"
#include "tests/support/EventLoop.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/PeqPlotArea.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dsp_panel {
namespace {

constexpr int kLastRung = 361;

// A gesture layer over 31 flat bands at their ladder frequencies, recording its callbacks.
class PeqGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 31; ++i)
            bands.push_back(std::make_shared<Peq>(Peq{0, ladder()[12 * i], 0.0, 1.0, 10.0}));
        gesture = std::make_unique<PeqGesture>(
            bands, [this] { return selected; },
            [this](int index, double gain, double freq) {
                edits.push_back({index, gain, freq});
                bands[index]->gain = gain;
                bands[index]->freq = freq;
            },
            [this](int index) { selections.push_back(index); });
        gesture->resize(1920, 540);
    }

    static const std::vector<double>& ladder() { return PeqPostList::eq_freq_list(); }
    PeqPlotArea area() const { return PeqPlotArea(QSizeF(gesture->size())); }
    double xLo() const { return area().xOfFreq(ladder().front()); }
    double xHi() const { return area().xOfFreq(ladder().back()); }
    double step() const { return (area().bottom() - area().top()) / 180; }
    // The middle of rung `rung`'s column and of gain step `gain`'s row.
    double xOfRung(int rung) const { return xLo() + (rung + 0.5) / (kLastRung + 1) * (xHi() - xLo()); }
    double yOfGain(double gain) const { return area().top() + (std::round((12 - gain) / 0.2) + 0.5) * step(); }
    QPointF at(int rung, double gain) const { return {xOfRung(rung), yOfGain(gain)}; }
    void put(int band, int rung, double gain) {
        bands[band]->freq = ladder()[rung];
        bands[band]->gain = gain;
    }

    struct Edit {
        int index;
        double gain;
        double freq;
    };

    PeqList bands;
    int selected = 0;
    std::vector<Edit> edits;
    std::vector<int> selections;
    std::unique_ptr<PeqGesture> gesture;
};

TEST_F(PeqGestureTest, HitTestPicksTheFirstBandNearThePress) {
    // Band 17 sits at 1000 Hz (rung 204), 0 dB, its neighbours 12 rungs away lowered out of reach;
    // band 0 at rung 0, band 30 at rung 360.
    put(16, 192, -20.0);
    put(18, 216, -20.0);
    const struct {
        const char* name;
        QPointF position;
        int expected;
    } cases[] = {
        {"on the marker", at(204, 0.0), 17},
        {"3.0 dB above", at(204, 3.0), 17},
        {"3.2 dB above", at(204, 3.2), -1},
        {"3.0 dB below", at(204, -3.0), 17},
        {"3.2 dB below", at(204, -3.2), -1},
        {"8 rungs right", at(212, 0.0), 17},
        {"9 rungs right", at(213, 0.0), -1},
        {"8 rungs left", at(196, 0.0), 17},
        {"9 rungs left", at(195, 0.0), -1},
        {"empty area", at(150, -12.0), -1},
        {"left of 19.7 Hz, within reach", {xLo() - 2, yOfGain(0)}, 0},
        {"far left of the plot", {area().left(), yOfGain(0)}, -1},
        {"right of 20.6 kHz, within reach", {area().right() + 9, yOfGain(0)}, 30},
        {"far right", {area().right() + 11, yOfGain(0)}, -1},
        {"under the top margin", {xOfRung(204), 0.04 * 540}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gesture->getMoveStartIndex(c.position), c.expected) << c.name;
}

TEST_F(PeqGestureTest, HitTestOutsideThePlotUsesTheEdgeGains) {
    put(17, 204, 12.0);
    put(18, 300, -24.0);
    EXPECT_EQ(gesture->getMoveStartIndex({xOfRung(204), 0.07 * 540}), 17) << "above the top line counts as +12 dB";
    EXPECT_EQ(gesture->getMoveStartIndex({xOfRung(300), 0.93 * 540}), 18) << "below the bottom line as -24 dB";
    EXPECT_EQ(gesture->getMoveStartIndex({xOfRung(300), 0.96 * 540}), -1);
}

TEST_F(PeqGestureTest, OverlappingBandsPickTheLowerIndex) {
    put(5, 100, 4.0);
    put(2, 100, 4.0);
    put(9, 100, 4.0);
    EXPECT_EQ(gesture->getMoveStartIndex(at(100, 4.0)), 2);
}

TEST_F(PeqGestureTest, DragMappingClampsToThePlot) {
    const struct {
        const char* name;
        QPointF position;
        double gain;
        double freq;
    } cases[] = {
        {"inside", at(204, -3.4), -3.4, 1000.0},
        {"above", {xOfRung(204), -50}, 12.0, 1000.0},
        {"below", {xOfRung(204), 600}, -24.0, 1000.0},
        {"left", {-20, yOfGain(1.0)}, 1.0, 19.7},
        {"right", {2000, yOfGain(1.0)}, 1.0, 20600.0},
        {"top edge row", at(12, 12.0), 12.0, ladder()[12]},
        {"last rung", at(kLastRung, -23.8), -23.8, 20600.0},
    };
    for (const auto& c : cases) {
        edits.clear();
        gesture->updateMoveGainFreq(4, c.position);
        ASSERT_EQ(edits.size(), 1u) << c.name;
        EXPECT_EQ(edits[0].index, 4) << c.name;
        EXPECT_EQ(edits[0].gain, c.gain) << c.name;
        EXPECT_EQ(edits[0].freq, c.freq) << c.name;
    }
}

TEST_F(PeqGestureTest, MouseDragSelectsThenMovesInGainStepsAndLadderRungs) {
    QTest::mousePress(gesture.get(), Qt::LeftButton, {}, at(204, 0.0).toPoint());
    EXPECT_EQ(selections, std::vector<int>{17});
    EXPECT_EQ(gesture->dragIndex(), 17);
    QTest::mouseMove(gesture.get(), at(216, 2.4).toPoint());
    QTest::mouseMove(gesture.get(), at(230, 5.0).toPoint());
    QTest::mouseRelease(gesture.get(), Qt::LeftButton, {}, at(230, 5.0).toPoint());
    ASSERT_GE(edits.size(), 2u);
    for (const Edit& edit : edits) {
        EXPECT_EQ(edit.index, 17);
        EXPECT_EQ(std::round(edit.gain * 5), edit.gain * 5) << "a multiple of 0.2 dB: " << edit.gain;
        EXPECT_NE(PeqPostList::positionOf(ladder(), edit.freq), -1) << edit.freq;
    }
    EXPECT_EQ(edits.back().gain, 5.0);
    EXPECT_EQ(edits.back().freq, ladder()[230]);
    EXPECT_EQ(gesture->dragIndex(), -1);
}

TEST_F(PeqGestureTest, MouseDragFromEmptyAreaDoesNothing) {
    QTest::mousePress(gesture.get(), Qt::LeftButton, {}, at(150, -12.0).toPoint());
    QTest::mouseMove(gesture.get(), at(204, 0.0).toPoint());
    QTest::mouseRelease(gesture.get(), Qt::LeftButton, {}, at(204, 0.0).toPoint());
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(edits.empty());
}

void trackpadScroll(QWidget* target, int pixelDy, bool inverted = false) {
    const QPointF inside(100, 100);
    QWheelEvent event(inside, target->mapToGlobal(inside), QPoint(0, pixelDy), QPoint(0, pixelDy / 8 * 8 + 8),
                      Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, inverted);
    QCoreApplication::sendEvent(target, &event);
}

TEST_F(PeqGestureTest, TrackpadPanStepsTheSelectedBandsGainAndStopsAtTheTop) {
    selected = 7;
    put(7, 84, 11.4);
    const double freq = bands[7]->freq;
    for (int i = 0; i < 5; ++i)
        trackpadScroll(gesture.get(), 12);  // fingers up, traditional scrolling
    std::vector<double> gains;
    for (const Edit& edit : edits) {
        EXPECT_EQ(edit.index, 7);
        EXPECT_EQ(edit.freq, freq);
        gains.push_back(edit.gain);
    }
    EXPECT_EQ(gains, (std::vector<double>{11.6, 11.8, 12.0, 12.0, 12.0}));
    EXPECT_TRUE(selections.empty()) << "a pan selects nothing";
}

TEST_F(PeqGestureTest, TrackpadDirectionFollowsTheFingersEitherScrollingSetting) {
    selected = 3;
    trackpadScroll(gesture.get(), 12, /*inverted=*/true);   // natural scrolling: fingers down
    trackpadScroll(gesture.get(), -12, /*inverted=*/true);  // fingers up
    trackpadScroll(gesture.get(), -12);                     // traditional: fingers down
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].gain, -0.2);
    EXPECT_EQ(edits[1].gain, 0.0);
    EXPECT_EQ(edits[2].gain, -0.2);
}

TEST_F(PeqGestureTest, MouseWheelStepIsNoPan) {
    const QPointF inside(100, 100);
    QWheelEvent wheel(inside, gesture->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(gesture.get(), &wheel);
    EXPECT_TRUE(edits.empty());
    EXPECT_FALSE(wheel.isAccepted());
}

TEST_F(PeqGestureTest, TrackpadStepClampsAtTheBottom) {
    put(0, 0, -23.9);
    gesture->_updateGainOfIndex(0, false);
    gesture->_updateGainOfIndex(0, false);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].gain, -24.0);
    EXPECT_EQ(edits[1].gain, -24.0);
}

}  // namespace
}  // namespace dsp_panel
