/*
 * Pins down the equaliser graph: frequency texts, the mapping from hertz and decibels to pixels,
 * the response curve, the band markers and the axis labels. Most checks call a calculation and
 * compare numbers, while two paint into an in-memory image and read pixels back. The curve is
 * followed through its stages in turn: band list to clamped points, points to edge marks, points
 * to a path that breaks at the edges, and that path to short pieces. Band lists start flat and
 * single bands are then overwritten, so an expected shape comes from the few bands a test sets.
 */
#include "ui/model/PeqPostList.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FreqText.h"
#include "ui/view/PeqCurveBgPainter.h"
#include "ui/view/PeqCurvePainter.h"
#include "ui/view/PeqCurvePointPainter.h"
#include "ui/view/PeqPlotArea.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace dsp_panel {
namespace {

PeqList flatBands() {
    PeqList bands;
    // Each band gets its own object, so a test can assign through *bands[i] and change that band
    // alone. Filling the list with one shared pointer would turn a change to one band into a
    // change to all 31.
    for (int i = 0; i < 31; ++i)
        bands.push_back(std::make_shared<Peq>(Peq{0, 1000.0, 0.0, 1.0, 10.0}));
    // The values after the first are frequency, gain, Q and slope, as the label and repaint tests
    // below read them. A gain of 0.0 is what makes these bands flat.
    return bands;
}

// The number is cut to length, not rounded: 1259 gives 1.25kHz and 12650 gives 12.6kHz. The
// decimal point counts as one of the four characters, and it is dropped when it would come last,
// so 125 reads 125Hz. Zeros fill up short numbers, as in 9.50Hz.
TEST(FreqTextTest, FourCharactersThenTheUnit) {
    const struct {
        double freq;
        const char* text;
    } cases[] = {
        {20.1, "20.1Hz"},  {19.7, "19.7Hz"},   {125, "125Hz"},     {1000, "1.00kHz"},  {1260, "1.26kHz"},
        {2000, "2.00kHz"}, {10100, "10.1kHz"}, {20000, "20.0kHz"}, {20600, "20.6kHz"}, {20, "20.0Hz"},
        {1259, "1.25kHz"}, {12650, "12.6kHz"}, {1200, "1.20kHz"},  {9.5, "9.50Hz"},    {1, "1.00Hz"},
        {100, "100Hz"},    {1250, "1.25kHz"},
    };
    // The frequency is streamed into the message because the cases share one loop and a failure
    // would otherwise not say which value broke.
    for (const auto& c : cases)
        EXPECT_EQ(getFreqText(c.freq), QString::fromLatin1(c.text)) << c.freq;
}

TEST(PeqPlotAreaTest, AxesSpanTenHertzToTwentyFourKilohertzAndPlusTwelveToMinusTwentyFour) {
    // With this size the plot runs from x 50 to 970 and from y 50 to 450, leaving a margin on each
    // side. The 36 dB range covers 400 pixels, so 0 dB lies 12/36 of the way down, at 50 + 400/3,
    // about 183.3.
    const PeqPlotArea area(QSizeF(1000, 500));
    EXPECT_DOUBLE_EQ(area.xOfFreq(10), 50);
    EXPECT_DOUBLE_EQ(area.xOfFreq(24000), 970);
    EXPECT_DOUBLE_EQ(area.yOfGain(12), 50);
    EXPECT_DOUBLE_EQ(area.yOfGain(-24), 450);
    EXPECT_DOUBLE_EQ(area.yOfGain(0), 50 + 400.0 / 3);
}

TEST(PeqCurvePainterTest, FlatEqualiserLiesOnTheZeroDecibelLine) {
    const PeqPlotArea area(QSizeF(1920, 540));
    const std::vector<QPointF> points = PeqCurvePainter::calculateXY(flatBands(), area);
    // This has to stop the test on failure, because front() and back() below are undefined on an
    // empty vector.
    ASSERT_EQ(points.size(), 395u);
    // The zero line is a third of the way down, since the top is +12 dB and the range is 36 dB. A
    // tolerance is used because summing 31 band responses leaves small rounding errors.
    for (const QPointF& p : points)
        EXPECT_NEAR(p.y(), area.top() + (area.bottom() - area.top()) / 3, 1e-9);
    EXPECT_DOUBLE_EQ(points.front().x(), area.left());
    EXPECT_DOUBLE_EQ(points.back().x(), area.right());
}

TEST(PeqCurvePainterTest, ResponseBeyondTheAreaIsClampedToItsEdges) {
    // Bands 10 and 11 each boost by 12 dB at the same frequency and add up to +24 dB there. The
    // notch gives minus infinity, which must come out as a finite coordinate before it can reach a
    // painter.
    PeqList bands = flatBands();
    *bands[10] = Peq{0, 1000.0, 12.0, 0.4, 10.0};
    *bands[11] = Peq{0, 1000.0, 12.0, 0.4, 10.0};
    *bands[12] = Peq{6, 100.0, 0.0, 1.0, 10.0};  // notch: -inf dB at its centre
    const PeqPlotArea area(QSizeF(1920, 540));
    const std::vector<QPointF> points = PeqCurvePainter::calculateXY(bands, area);
    // Screen y grows downwards, so the smallest y is the loudest point and the largest y the
    // quietest.
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // The limits are the widget's own edges, 0 and 540, not the plot's top and bottom. Points may
    // therefore lie in the margin, and that is what lets edgeMarks find the stretches outside the
    // plot.
    EXPECT_EQ(low->y(), 0.0) << "+24 dB lies above the area";
    EXPECT_EQ(high->y(), 540.0) << "the notch lies below it";
}

TEST(PeqCurvePainterTest, EachStretchBeyondThePlotGetsOneMarkWhereItLiesFarthestOut) {
    const PeqPlotArea area(QSizeF(1000, 500));  // plot from y 50 (+12 dB) to y 450 (-24 dB)
    // Point i gets x = 100 + 10 * i, so an expected mark at x 120 means the third value in the
    // list.
    const auto at = [](std::vector<double> ys) {
        std::vector<QPointF> points;
        for (std::size_t i = 0; i < ys.size(); ++i)
            points.emplace_back(100.0 + 10.0 * static_cast<double>(i), ys[i]);
        return points;
    };
    using Mark = PeqCurvePainter::EdgeMark;
    // A y of exactly 50 or 450 still counts as inside. A stretch is marked at its extreme: 40, 10,
    // 30 peaks at index 2, hence x 120. Where equal extremes form a run, the mark goes to its
    // middle: indices 1 to 4 span x 110 to 140, hence 125. Crossing straight from above to below
    // gives two marks, though no point lies between.
    const struct {
        const char* name;
        std::vector<double> ys;
        std::vector<Mark> marks;
    } cases[] = {
        {"inside", {60, 200, 440}, {}},
        {"on the edges", {50, 450, 50}, {}},
        {"one peak above", {60, 40, 10, 30, 60}, {{120, true}}},
        {"above then below", {20, 100, 460, 470, 455}, {{100, true}, {130, false}}},
        {"straight from above to below", {0, 500}, {{100, true}, {110, false}}},
        {"ends outside", {100, 30, 20}, {{120, true}}},
        {"a flat run on the widget's edge", {60, 0, 0, 0, 0, 60}, {{125, true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeqCurvePainter::edgeMarks(at(c.ys), area), c.marks) << c.name;
}

// Several boosts at one frequency go far beyond +12 dB: nothing of the curve is drawn above the plot,
// and the arrow stands on the top edge.
TEST(PeqCurvePainterTest, ACurveBeyondTheTopIsClippedToThePlotAndMarked) {
    // Three bands of 8 dB at 1000 Hz add up to +24 dB, twice what the plot can show, so the peak
    // is certain to leave it.
    PeqList bands = flatBands();
    for (int band : {3, 4, 5})
        *bands[band] = Peq{0, 1000.0, 8.0, 1.0, 10.0};
    const QSize size(1000, 500);
    const PeqPlotArea area{QSizeF(size)};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        PeqCurvePainter(bands).paint(painter, QSizeF(size));
    }
    // Counts pixels in rows top to bottom - 1 whose red exceeds 60. The image starts black, so
    // such a pixel was painted, and the threshold ignores faint traces.
    const auto redIn = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < size.width(); ++x)
                count += qRed(image.pixel(x, y)) > 60 ? 1 : 0;
        return count;
    };
    const int arrowHeight = 12;
    EXPECT_EQ(redIn(0, static_cast<int>(area.top())), 0) << "drawn above the plot";
    EXPECT_GT(redIn(static_cast<int>(area.top()), static_cast<int>(area.top()) + arrowHeight), 0) << "no arrow";
    // Looks a few rows below the top edge at the peak's own frequency. The count above would also
    // accept red elsewhere along that strip, so this check ties the arrow to the right x.
    const QColor atArrow = image.pixelColor(static_cast<int>(area.xOfFreq(1000)), static_cast<int>(area.top()) + 4);
    EXPECT_GT(atArrow.red(), 60);
}

// Elements of a path: where it starts over, and where its segments end.
struct PathShape {
    std::vector<QPointF> moves;
    int curves = 0;
};

// Qt stores a cubic segment as three elements: one CurveToElement followed by two data elements.
// Counting the first kind alone gives one per segment.
PathShape shapeOf(const QPainterPath& path) {
    PathShape shape;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            shape.moves.emplace_back(e.x, e.y);
        else if (e.type == QPainterPath::CurveToElement)
            ++shape.curves;
    }
    return shape;
}

TEST(PeqCurvePainterTest, CurveStopsAtAnEdgeAndRestartsFromTheEdgeItComesBackThrough) {
    const double h = 100;
    // Points sit at x 0, 1, 2 and so on, and y 0 and y 100 are the edges. For 50, 0, -0.0, 40, 50
    // the curve runs to x 1, stops, and restarts at (3, 0): the x of the first point back inside
    // with the y of the edge. One segment remains on either side. The negative zero must count as
    // the edge just as 0 does.
    const struct {
        const char* name;
        std::vector<double> ys;
        std::vector<QPointF> moves;
        int segments;
    } cases[] = {
        {"inside", {50, 40, 30, 40}, {{0, 50}}, 3},
        {"over the top", {50, 0, -0.0, 40, 50}, {{0, 50}, {3, 0}}, 2},
        {"under the bottom", {50, 100, 100, 60, 50}, {{0, 50}, {3, h}}, 2},
        // A path that starts over before drawing anything keeps only the last start.
        {"starts above", {0, 0, 30, 40}, {{2, 0}}, 1},
    };
    for (const auto& c : cases) {
        std::vector<QPointF> points;
        for (size_t i = 0; i < c.ys.size(); ++i)
            points.emplace_back(static_cast<double>(i), c.ys[i]);
        const PathShape shape = shapeOf(PeqCurvePainter::curvePath(points, h));
        EXPECT_EQ(shape.moves, c.moves) << c.name;
        EXPECT_EQ(shape.curves, c.segments) << c.name;
    }
}

// Cut into pieces, the curve keeps every segment, in order, and each piece starts where the one before
// it ended, or where the curve itself starts over.
TEST(PeqCurvePainterTest, PiecesKeepEverySegmentInOrderAndJoinUp) {
    const double h = 100;
    // Seven points make six segments, exactly two pieces of three, and an eighth point begins a
    // third piece. In the last case two segments precede the edge and three follow the restart, so
    // pieces of at most two come out as 2, 2 and 1.
    const struct {
        const char* name;
        std::vector<double> ys;
        int segmentsPerPiece;
        std::size_t pieces;
    } cases[] = {
        {"shorter than a piece", {50, 40, 30, 40}, 16, 1},
        {"exactly two pieces", {50, 40, 30, 40, 50, 60, 70}, 3, 2},
        {"a third piece begun", {50, 40, 30, 40, 50, 60, 70, 60}, 3, 3},
        {"starting over at the edge", {50, 40, 0, 0, 40, 50, 40, 30}, 2, 3},
    };
    for (const auto& c : cases) {
        std::vector<QPointF> points;
        for (size_t i = 0; i < c.ys.size(); ++i)
            points.emplace_back(static_cast<double>(i), c.ys[i]);
        const QPainterPath whole = PeqCurvePainter::curvePath(points, h);
        const std::vector<QPainterPath> pieces = PeqCurvePainter::pieces(whole, c.segmentsPerPiece);
        EXPECT_EQ(pieces.size(), c.pieces) << c.name;

        // Every element's point (starts, control points, ends), in order.
        std::vector<QPointF> wholePoints;
        for (int i = 0; i < whole.elementCount(); ++i)
            wholePoints.emplace_back(whole.elementAt(i));
        std::vector<QPointF> joinedPoints;
        for (const QPainterPath& piece : pieces) {
            EXPECT_LE(shapeOf(piece).curves, c.segmentsPerPiece) << c.name;
            for (int i = 0; i < piece.elementCount(); ++i) {
                const QPainterPath::Element e = piece.elementAt(i);
                // A piece's own start repeats the end of the piece before it.
                if (e.isMoveTo() && !joinedPoints.empty() && joinedPoints.back() == QPointF(e))
                    continue;
                joinedPoints.emplace_back(e);
            }
        }
        EXPECT_EQ(joinedPoints, wholePoints) << c.name;
    }
}

class PeqCurvePointPainterTest : public ::testing::Test {
protected:
    // The scale is set through a static call and outlives a test, so it is set before each one
    // here. The pixel offsets expected below, such as 13, hold for this height.
    void SetUp() override { DesignScale::initializeForHeight(1080); }
    const QSizeF size{1920, 540};
    const QSizeF label{80, 60};
};

TEST_F(PeqCurvePointPainterTest, LabelShowsFrequencyGainAndQ) {
    // Gain is written with one decimal, and Q keeps a second decimal when it needs one: 0.71 but
    // 1.0 and 128.0.
    EXPECT_EQ(PeqCurvePointPainter(Peq{0, 1000.0, -3.4, 0.71, 10.0}, 4, 4).labelText(),
              QStringLiteral("1.00kHz\n-3.4dB\nQ:0.71"));
    EXPECT_EQ(PeqCurvePointPainter(Peq{0, 20.1, 0.0, 1.0, 10.0}, 0, 0).labelText(),
              QStringLiteral("20.1Hz\n0.0dB\nQ:1.0"));
    EXPECT_EQ(PeqCurvePointPainter(Peq{0, 20600, 12.0, 128.0, 10.0}, 0, 0).labelText(),
              QStringLiteral("20.6kHz\n12.0dB\nQ:128.0"));
}

TEST_F(PeqCurvePointPainterTest, LabelGoesBelowARaisedBandAndAboveTheOthers) {
    const PeqPlotArea area(size);
    // At +12 dB the marker sits on the top edge of the plot, where a label above it would run into
    // the margin. The label's near edge keeps 13 pixels from the marker's centre on either side,
    // and its middle stays on the band's x.
    const PeqCurvePointPainter top(Peq{0, 1000.0, 12.0, 1.0, 10.0}, 3, 3);
    EXPECT_DOUBLE_EQ(top.readoutRect(size, label, {}).top(), area.top() + 13);
    EXPECT_DOUBLE_EQ(top.readoutRect(size, label, {}).center().x(), area.xOfFreq(1000));
    const PeqCurvePointPainter flat(Peq{0, 1000.0, 0.0, 1.0, 10.0}, 3, 3);
    EXPECT_DOUBLE_EQ(flat.readoutRect(size, label, {}).bottom(), area.yOfGain(0) - 13);
}

TEST_F(PeqCurvePointPainterTest, RepaintsOnlyWhenSomethingShownChanged) {
    const Peq band{0, 1000.0, 1.0, 1.0, 10.0};
    const PeqCurvePointPainter marker(band, 5, 0);
    // The call goes to the new painter and takes the old one. The two integers are the band's own
    // index and the selected index, so going from (5, 0) to (5, 5) changes nothing but the
    // selection and must still repaint.
    EXPECT_FALSE(PeqCurvePointPainter(band, 5, 0).shouldRepaint(marker));
    EXPECT_FALSE(PeqCurvePointPainter(Peq{0, 1000.0, 1.0, 1.0, 0.4}, 5, 0).shouldRepaint(marker)) << "slope unseen";
    EXPECT_TRUE(PeqCurvePointPainter(band, 5, 5).shouldRepaint(marker));
    EXPECT_TRUE(PeqCurvePointPainter(Peq{1, 1000.0, 1.0, 1.0, 10.0}, 5, 0).shouldRepaint(marker));
    EXPECT_TRUE(PeqCurvePointPainter(Peq{0, 1010.0, 1.0, 1.0, 10.0}, 5, 0).shouldRepaint(marker));
    EXPECT_TRUE(PeqCurvePointPainter(Peq{0, 1000.0, 1.2, 1.0, 10.0}, 5, 0).shouldRepaint(marker));
    EXPECT_TRUE(PeqCurvePointPainter(Peq{0, 1000.0, 1.0, 1.1, 10.0}, 5, 0).shouldRepaint(marker));
}

TEST_F(PeqCurvePointPainterTest, SelectedMarkerIsBlueAndOthersGrey) {
    QImage image(size.toSize(), QImage::Format_ARGB32);
    const PeqPlotArea area(size);
    const QPoint centre(qRound(area.xOfFreq(100)), qRound(area.yOfGain(-6)));
    const QPoint rim = centre + QPoint(0, 10);  // inside the circle, clear of the number
    // Black is filled in anew for each round, so the second result cannot be read from what the
    // first one painted.
    for (const auto& [selectIndex, blue] : {std::pair{2, true}, std::pair{0, false}}) {
        image.fill(Qt::black);
        QPainter painter(&image);
        PeqCurvePointPainter(Peq{0, 100.0, -6.0, 1.0, 10.0}, 2, selectIndex).paint(painter, size);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        const QColor colour = image.pixelColor(rim);
        // Grey has nearly equal red and blue, so a lead of 60 separates the two looks without
        // fixing an exact shade.
        EXPECT_EQ(colour.blue() > colour.red() + 60, blue) << colour.name().toStdString();
    }
}

// Unlike the readouts, axis texts carry no padding decimals: 1000 is 1kHz here but 1.00kHz from
// getFreqText.
TEST(PeqCurveBgPainterTest, AxisLabels) {
    const struct {
        double freq;
        const char* text;
    } cases[] = {{20, "20Hz"}, {500, "500Hz"}, {1000, "1kHz"}, {5000, "5kHz"}, {20000, "20kHz"}};
    for (const auto& c : cases)
        EXPECT_EQ(PeqCurveBgPainter::axisFreqText(c.freq), QString::fromLatin1(c.text));
}

}  // namespace
}  // namespace dsp_panel
