#include "ui/peq_page/PeqGraph.h"
#include "sim/Presets.h"
#include "tests/ui/view/ControlsFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/DesignScale.h"
#include "ui/view/PeqCurveBg.h"
#include "ui/view/PeqCurveBgPainter.h"
#include "ui/view/PeqCurvePainter.h"
#include "ui/view/PeqGesture.h"
#include "ui/view/PeqPlotArea.h"

#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

namespace dsp_panel {

void PrintTo(const GraphRange& range, std::ostream* os) {
    *os << range.top << " .. " << range.bottom << " dB";
}

namespace {

using testing::ControlsFixture;

// The bands of one of the device's built-in sound presets, read from the device model's registers.
std::vector<Peq> factoryBands(int preset) {
    std::vector<Peq> bands;
    for (const z83::sim::Band& band : z83::sim::builtInSound(preset).bands)
        bands.push_back(Peq{band.type, PeqPostList::eq_freq_list().at(band.freq),
                            PeqPostList::gainOfPosition(band.gain), PeqPostList::eq_q_list().at(band.q),
                            static_cast<double>(band.s)});
    return bands;
}

// 31 flat bands at their default frequencies, with `change` applied.
std::vector<Peq> flatWith(const std::function<void(std::vector<Peq>&)>& change) {
    std::vector<Peq> bands = factoryBands(0);
    for (Peq& band : bands)
        band.gain = 0.0;
    change(bands);
    return bands;
}

// The main screen's graph over the band controller, at the size it has in a 1920 x 1080 window.
class PeqGraphTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        DesignScale::initializeForHeight(1080);
        graph = std::make_unique<PeqGraph>(peq());
        graph->resize(1920, 516);
        testing::showAndWait(*graph);
    }
    void TearDown() override { graph.reset(); }

    PeqController& peq() { return controller<PeqController>(); }
    PeqPlotArea area() const { return PeqPlotArea(QSizeF(graph->size()), graph->range()); }
    // The middle of a ladder rung's column and of a gain step's row, in the graph's range now.
    QPoint at(int rung, double gain) const {
        const PeqPlotArea plot = area();
        const auto& ladder = PeqPostList::eq_freq_list();
        const double xLo = plot.xOfFreq(ladder.front()), xHi = plot.xOfFreq(ladder.back());
        const double step = (plot.bottom() - plot.top()) / (plot.range().span() / 0.2);
        return QPointF(xLo + (rung + 0.5) / 362 * (xHi - xLo),
                       plot.top() + (std::round((plot.range().top - gain) / 0.2) + 0.5) * step)
            .toPoint();
    }

    std::unique_ptr<PeqGraph> graph;
};

// Factory presets and extreme bands: the range is the smallest in whole steps that holds the curve, so
// the whole curve lies in the plot and no edge mark is drawn, up to the widest range.
TEST_F(PeqGraphTest, TheWholeCurveLiesInsideThePlot) {
    const struct {
        const char* name;
        std::vector<Peq> bands;
        GraphRange range;
        bool beyondTheWidest;
    } cases[] = {
        {"flat", flatWith([](auto&) {}), {12, -24}, false},
        {"factory Jazz, +12.8 dB", factoryBands(0), {18, -24}, false},
        {"factory Rock, +21.3 dB", factoryBands(1), {24, -24}, false},
        {"factory R&B, +10.6 dB", factoryBands(2), {12, -24}, false},
        {"factory Hip-Hop, +9.4 dB", factoryBands(3), {12, -24}, false},
        {"factory Pop, +34.2 dB", factoryBands(4), {36, -24}, false},
        {"factory Dance, +14.2 dB", factoryBands(5), {18, -24}, false},
        {"factory Classical, +19.1 dB", factoryBands(6), {24, -24}, false},
        {"three neighbouring bands of +8 dB, +20.7 dB",
         flatWith([](auto& b) {
             for (int i : {16, 17, 18})
                 b[i].gain = 8.0;
         }),
         {24, -24},
         false},
        {"three bands of +8 dB at 1 kHz, +24 dB exactly",
         flatWith([](auto& b) {
             for (int i : {16, 17, 18})
                 b[i] = Peq{0, 1000.0, 8.0, 1.0, 10.0};
         }),
         {24, -24},
         false},
        {"four broad cuts of -12 dB, -48 dB",
         flatWith([](auto& b) {
             for (int i : {10, 11, 12, 13})
                 b[i] = Peq{0, 200.0, -12.0, 0.4, 10.0};
         }),
         {12, -48},
         false},
        {"a +12 dB low shelf under two +12 dB bass peaks, +32.9 dB",
         flatWith([](auto& b) {
             b[0] = Peq{1, 100.0, 12.0, 0.7, 10.0};
             b[1] = Peq{0, 40.0, 12.0, 0.7, 10.0};
             b[2] = Peq{0, 60.0, 12.0, 0.7, 10.0};
         }),
         {36, -24},
         false},
        {"every band at -24 dB, -144 dB: beyond the widest",
         flatWith([](auto& b) {
             for (Peq& band : b)
                 band.gain = -24.0;
         }),
         {12, -60},
         true},
    };
    for (const auto& c : cases) {
        peq().setPeqs(c.bands);
        testsupport::drainEvents();
        EXPECT_EQ(graph->range(), c.range) << c.name;
        const std::vector<QPointF> points = PeqCurvePainter::calculateXY(peq().peqList(), area());
        const auto [highest, lowest] = std::minmax_element(
            points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        const bool marked = !PeqCurvePainter::edgeMarks(points, area()).empty();
        EXPECT_EQ(marked, c.beyondTheWidest) << c.name;
        if (!c.beyondTheWidest) {
            // Half a pixel: what a sum of doubles a hair beyond a step (+24.0000001 dB) may leave.
            EXPECT_GE(highest->y(), area().top() - 0.5) << c.name << ": the peak is above the plot";
            EXPECT_LE(lowest->y(), area().bottom() + 0.5) << c.name << ": the trough is below the plot";
            // The smallest such range: one step less at either end would cut the curve.
            const bool topNeeded = c.range.top == 12 || highest->y() < area().yOfGain(c.range.top - 6);
            const bool bottomNeeded = c.range.bottom == -24 || lowest->y() > area().yOfGain(c.range.bottom + 6);
            EXPECT_TRUE(topNeeded && bottomNeeded) << c.name << ": wider than the curve needs";
        }
    }
}

// The gain labels stand at the range's steps: text in the gutter at each labelled gain, none halfway
// between two labels.
TEST_F(PeqGraphTest, TheLabelsFollowTheRange) {
    const auto textInGutterAt = [&](const QImage& image, double y) {
        const PeqPlotArea plot = area();
        int lit = 0;
        for (int row = static_cast<int>(y) - 3; row <= static_cast<int>(y) + 3; ++row)
            for (int x = 0; x < static_cast<int>(plot.left()) - 8; ++x)
                lit += qGray(image.pixel(x, row)) > 100 ? 1 : 0;
        return lit > 0;
    };
    for (int preset : {0, 4}) {
        peq().setPeqs(factoryBands(preset));
        testsupport::drainEvents();
        const GraphRange range = graph->range();
        auto* background = graph->findChild<PeqCurveBg*>();
        ASSERT_NE(background, nullptr);
        const QImage image = background->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::vector<double> labels = graph_range::labelledGains(range);
        ASSERT_EQ(labels.front(), range.top) << "preset " << preset;
        for (double gain : labels)
            EXPECT_TRUE(textInGutterAt(image, area().yOfGain(gain))) << "no label at " << gain << " dB";
        for (size_t i = 0; i + 1 < labels.size(); ++i) {
            const double between = (labels[i] + labels[i + 1]) / 2;
            EXPECT_FALSE(textInGutterAt(image, area().yOfGain(between))) << "a label at " << between << " dB";
        }
    }
}

// With factory Pop the range reaches +36 dB: a drag still steps the gain by 0.2 dB, the point stays under
// the pointer although the curve it raises would need another range, and the range follows at the release.
TEST_F(PeqGraphTest, ADragAtAWidenedRangeStepsInTenthsAndTheRangeHoldsStillUntilTheRelease) {
    std::vector<Peq> bands = factoryBands(4);
    bands[17].gain = 0.0;  // 1 kHz, rung 204: a point that is easy to find
    peq().setPeqs(bands);
    testsupport::drainEvents();
    const GraphRange widened = graph->range();
    ASSERT_EQ(widened, (GraphRange{36, -24}));
    PeqGesture* gesture = graph->gesture();

    QTest::mousePress(gesture, Qt::LeftButton, {}, at(204, 0.0));
    ASSERT_EQ(peq().selectIndex(), 17);
    std::vector<double> gains;
    for (double target : {0.2, 0.4, 1.0, 3.6, 8.8, 12.0}) {
        const QPoint position = at(204, target);
        QTest::mouseMove(gesture, position);
        gains.push_back(peq().peqList()[17]->gain);
        EXPECT_EQ(graph->range(), widened) << "the range moved during the drag";
        EXPECT_EQ(gesture->getMoveStartIndex(position), 17) << "the point left the pointer at " << target;
    }
    EXPECT_EQ(gains, (std::vector<double>{0.2, 0.4, 1.0, 3.6, 8.8, 12.0}));
    // Lower bass bands at 1 kHz raise nothing near +36 dB; pull the bass down while the drag holds the range.
    QTest::mouseMove(gesture, at(204, -20.0));
    EXPECT_EQ(peq().peqList()[17]->gain, -20.0);
    QTest::mouseRelease(gesture, Qt::LeftButton, {}, at(204, -20.0));
    EXPECT_EQ(graph->range(), widened) << "the bass still needs +36 dB";

    // A range that the release changes: the drag of a boost that alone needs +18 dB.
    peq().setPeqs(flatWith([](auto& b) {
        b[16] = Peq{0, 1000.0, 8.0, 1.0, 10.0};
        b[17] = Peq{0, 1000.0, 8.0, 1.0, 10.0};
    }));
    testsupport::drainEvents();
    ASSERT_EQ(graph->range(), (GraphRange{18, -24}));
    peq().setSelectIndex(17);
    QTest::mousePress(gesture, Qt::LeftButton, {}, at(204, 8.0));
    QTest::mouseMove(gesture, at(204, 11.8));
    EXPECT_EQ(peq().peqList()[17]->gain, 11.8);
    EXPECT_EQ(graph->range(), (GraphRange{18, -24})) << "held still while the curve reaches +20.7 dB";
    QTest::mouseRelease(gesture, Qt::LeftButton, {}, at(204, 11.8));
    EXPECT_EQ(graph->range(), (GraphRange{24, -24})) << "followed at the release";
}

// A wheel turned over a point without moving the pointer keeps stepping that band when its boost widens
// the range and so moves the point from under the pointer.
TEST_F(PeqGraphTest, AWheelTurnedOnStaysWithItsBandWhenTheRangeMovesThePoint) {
    // Together +12.0 dB at 1 kHz: the default range, with band 17's point just under the top line.
    peq().setPeqs(flatWith([](auto& b) {
        b[16] = Peq{0, 1000.0, 0.4, 1.0, 10.0};
        b[17] = Peq{0, 1000.0, 11.6, 1.0, 10.0};
    }));
    testsupport::drainEvents();
    ASSERT_EQ(graph->range(), (GraphRange{12, -24}));
    peq().setSelectIndex(17);
    PeqGesture* gesture = graph->gesture();
    const QPointF position = at(204, 11.6);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(position, gesture->mapToGlobal(position), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(gesture, &wheel);
    }
    // The first notch makes +12.2 dB: the range grows to +18 dB and the point drops 5.7 dB's worth of pixels
    // below the pointer.
    EXPECT_EQ(graph->range(), (GraphRange{18, -24}));
    EXPECT_EQ(gesture->getMoveStartIndex(position), -1) << "the point is still under the pointer";
    EXPECT_EQ(peq().peqList()[17]->gain, 12.0) << "the wheel lost its band";
    EXPECT_EQ(peq().peqList()[16]->gain, 0.4);
}

// The readout under the pointer: the frequency there and the curve's gain, in the window's language.
TEST_F(PeqGraphTest, TheReadoutUnderThePointerGivesTheFrequencyAndTheCurvesGain) {
    const struct {
        double freq;
        double gain;
        const char* text;
    } cases[] = {
        {1253.7, 3.44, "1.25 kHz  +3.4 dB"}, {62.5, -2.04, "62.5 Hz  -2.0 dB"},   {1000, 0.04, "1.00 kHz  0.0 dB"},
        {999.9, -0.04, "1.00 kHz  0.0 dB"},  {20600, 34.3, "20.6 kHz  +34.3 dB"}, {19.74, 12.0, "19.7 Hz  +12.0 dB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeqGesture::pointerReadoutText(c.freq, c.gain), QString::fromUtf8(c.text)) << c.text;

    peq().setPeqs(flatWith([](auto& b) { b[17] = Peq{0, 1000.0, 6.0, 1.0, 10.0}; }));
    testsupport::drainEvents();
    PeqGesture* gesture = graph->gesture();
    EXPECT_EQ(gesture->pointerReadout(), QString()) << "no pointer yet";
    const QPoint overThePeak(qRound(area().xOfFreq(1000)), qRound(area().yOfGain(-12)));
    QTest::mouseMove(gesture, overThePeak);
    EXPECT_TRUE(gesture->pointerReadout().endsWith(QStringLiteral("  +6.0 dB")))
        << gesture->pointerReadout().toStdString();
    EXPECT_TRUE(gesture->pointerReadout().contains(QStringLiteral(" kHz")) ||
                gesture->pointerReadout().contains(QStringLiteral(" Hz")));
    // The curve changes under a still pointer: the readout says so.
    peq().setGain(-3.0, 17);
    EXPECT_TRUE(gesture->pointerReadout().endsWith(QStringLiteral("  -3.0 dB")))
        << gesture->pointerReadout().toStdString();
    QTest::mouseMove(gesture, QPoint(5, 5));
    EXPECT_EQ(gesture->pointerReadout(), QString()) << "outside the plot";
}

}  // namespace
}  // namespace dsp_panel
