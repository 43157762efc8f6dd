/*
 * Drives a PeqGesture with synthetic mouse, wheel, trackpad and key input and checks which band it
 * picks and which gain, frequency and Q values it reports. The fixture's callbacks record each
 * report and write it back into the shared bands and the selection, so the next input starts from
 * the result of the last one. Tests aim by ladder rung and gain, which the fixture turns into
 * pixels from the gesture's present size and range, so both must be set before a position is
 * computed. Tests of focus and key routing give the gesture a parent and take it out again before
 * that parent is destroyed.
 */
#include "ui/view/PeqGesture.h"
#include "tests/support/EventLoop.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/PeqPlotArea.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace dsp_panel {
namespace {

// Index of the highest rung, 20600 Hz, counted from 0. The frequency axis is therefore cut into
// 362 equal columns, while the bands' start rungs, 12 apart, end one below it at 360.
constexpr int kLastRung = 361;

// A gesture layer over 31 flat bands at their ladder frequencies, recording its callbacks.
class PeqGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared pointers let put() and the callbacks change a band in place after the gesture has
        // been built over the list.
        for (int i = 0; i < 31; ++i)
            bands.push_back(std::make_shared<Peq>(Peq{0, ladder()[12 * i], 0.0, 1.0, 10.0}));
        gesture = std::make_unique<PeqGesture>(
            bands, [this] { return selected; },
            [this](int index, double gain, double freq) {
                edits.push_back({index, gain, freq});
                // Written back so that steps add up: after a step from 11.4 to 11.6 the next one
                // gives 11.8, not 11.6 again.
                bands[index]->gain = gain;
                bands[index]->freq = freq;
            },
            [this](int index) {
                selections.push_back(index);
                // The gesture asks for the selection through the getter above, so without this
                // line a second ] would start from the same band as the first.
                selected = index;
            },
            [this](int index, double q) {
                qEdits.push_back({index, q});
                bands[index]->q = q;
            });
        // Pixel positions follow from this size, and the margin cases below are written as
        // fractions of its 540 px height.
        gesture->resize(1920, 540);
    }

    static const std::vector<double>& ladder() { return PeqPostList::eq_freq_list(); }
    PeqPlotArea area() const { return PeqPlotArea(QSizeF(gesture->size()), gesture->range()); }
    double xLo() const { return area().xOfFreq(ladder().front()); }
    double xHi() const { return area().xOfFreq(ladder().back()); }
    // Height of one 0.2 dB row. The range +12 to -24 dB spans 36 dB, which makes 180 rows; +36 to
    // -36 dB makes 360 thinner ones.
    double step() const { return (area().bottom() - area().top()) / (gesture->range().span() / 0.2); }
    // The middle of rung `rung`'s column and of gain step `gain`'s row.
    double xOfRung(int rung) const { return xLo() + (rung + 0.5) / (kLastRung + 1) * (xHi() - xLo()); }
    // Rows count down from the top gain: with +12 dB at the top, -3.4 dB is row (12 + 3.4) / 0.2 =
    // 77 and its middle lies 77.5 rows down. Rounding removes the division's floating-point error
    // before the half row is added.
    double yOfGain(double gain) const {
        return area().top() + (std::round((gesture->range().top - gain) / 0.2) + 0.5) * step();
    }
    // Holds only for the size and range the gesture has at the call; compute it again after
    // changing either.
    QPointF at(int rung, double gain) const { return {xOfRung(rung), yOfGain(gain)}; }
    void put(int band, int rung, double gain) {
        bands[band]->freq = ladder()[rung];
        bands[band]->gain = gain;
    }

    // Has no equality operator, so the tests compare it field by field.
    struct Edit {
        int index;
        double gain;
        double freq;
    };

    struct QEdit {
        int index;
        double q;
    };

    PeqList bands;
    // An index into bands, or -1 for no selection.
    int selected = 0;
    std::vector<Edit> edits;
    std::vector<QEdit> qEdits;
    std::vector<int> selections;
    // Declared last so that it is destroyed first, while the vectors its callbacks refer to still
    // exist.
    std::unique_ptr<PeqGesture> gesture;
};

TEST_F(PeqGestureTest, HitTestPicksTheFirstBandNearThePress) {
    // Band 17 sits at 1000 Hz (rung 204), 0 dB, its neighbours 12 rungs away lowered out of reach;
    // band 0 at rung 0, band 30 at rung 360.
    put(16, 192, -20.0);
    // Left at 0 dB, this neighbour on rung 216 would be 3 rungs from the "9 rungs right" position
    // on 213 and would be hit there instead of -1. Band 16 on rung 192 would do the same to the
    // left case on 195.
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
    // The empty-area position on rung 150 is just 6 rungs from bands 12 and 13 (rungs 144 and
    // 156), well within sideways reach, so it misses by its 12 dB of gain alone.
    for (const auto& c : cases)
        EXPECT_EQ(gesture->getMoveStartIndex(c.position), c.expected) << c.name;
}

TEST_F(PeqGestureTest, HitTestOutsideThePlotUsesTheEdgeGains) {
    put(17, 204, 12.0);
    // Band 25 starts on rung 300 too, but at 0 dB it is 24 dB away from the bottom edge and does
    // not compete for the press.
    put(18, 300, -24.0);
    EXPECT_EQ(gesture->getMoveStartIndex({xOfRung(204), 0.07 * 540}), 17) << "above the top line counts as +12 dB";
    EXPECT_EQ(gesture->getMoveStartIndex({xOfRung(300), 0.93 * 540}), 18) << "below the bottom line as -24 dB";
    // The edge gain holds for a limited strip outside the plot: 0.93 * 540 = 502.2 px still picks
    // the band, 0.96 * 540 = 518.4 px picks none.
    EXPECT_EQ(gesture->getMoveStartIndex({xOfRung(300), 0.96 * 540}), -1);
}

TEST_F(PeqGestureTest, OverlappingBandsPickTheLowerIndex) {
    // Placed in the order 5, 2, 9 so that neither the first nor the last one moved is the answer.
    // Band 0 is selected and lies elsewhere, because a selected band in the pile would win over
    // the lowest index.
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
    // The -23.8 dB case is row (12 + 23.8) / 0.2 = 179, the last of the 180 rows, so it tells the
    // bottom row apart from the clamp to -24.0 dB below it.
    for (const auto& c : cases) {
        edits.clear();
        // Called without a press before it, so the mapping is tested apart from the hit test: band
        // 4 is moved wherever the position is.
        gesture->updateMoveGainFreq(4, c.position);
        ASSERT_EQ(edits.size(), 1u) << c.name;
        EXPECT_EQ(edits[0].index, 4) << c.name;
        // Exact comparison on purpose: the mapped gain has to be the very double that the literal
        // -3.4 gives, with no error left over from adding up steps.
        EXPECT_EQ(edits[0].gain, c.gain) << c.name;
        EXPECT_EQ(edits[0].freq, c.freq) << c.name;
    }
}

TEST_F(PeqGestureTest, MouseDragSelectsThenMovesInGainStepsAndLadderRungs) {
    // Mouse events carry whole pixels. Aiming at the middle of a row and column leaves room for
    // toPoint() to round by up to half a pixel without landing in the next one.
    QTest::mousePress(gesture.get(), Qt::LeftButton, {}, at(204, 0.0).toPoint());
    EXPECT_EQ(selections, std::vector<int>{17});
    EXPECT_EQ(gesture->dragIndex(), 17);
    QTest::mouseMove(gesture.get(), at(216, 2.4).toPoint());
    QTest::mouseMove(gesture.get(), at(230, 5.0).toPoint());
    QTest::mouseRelease(gesture.get(), Qt::LeftButton, {}, at(230, 5.0).toPoint());
    // A lower bound, since the release may report an edit of its own. The loop therefore checks
    // what holds for any edit, and the exact target is checked on the last one.
    ASSERT_GE(edits.size(), 2u);
    for (const Edit& edit : edits) {
        EXPECT_EQ(edit.index, 17);
        EXPECT_EQ(std::round(edit.gain * 5), edit.gain * 5) << "a multiple of 0.2 dB: " << edit.gain;
        // positionOf gives -1 for a frequency that is not on the ladder, so a drag may not report
        // values between rungs.
        EXPECT_NE(PeqPostList::positionOf(ladder(), edit.freq), -1) << edit.freq;
    }
    EXPECT_EQ(edits.back().gain, 5.0);
    EXPECT_EQ(edits.back().freq, ladder()[230]);
    EXPECT_EQ(gesture->dragIndex(), -1);
}

TEST_F(PeqGestureTest, MouseDragFromEmptyAreaDoesNothing) {
    QTest::mousePress(gesture.get(), Qt::LeftButton, {}, at(150, -12.0).toPoint());
    // This move ends right on band 17's marker: a drag that began on nothing must not pick up a
    // band on its way.
    QTest::mouseMove(gesture.get(), at(204, 0.0).toPoint());
    QTest::mouseRelease(gesture.get(), Qt::LeftButton, {}, at(204, 0.0).toPoint());
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(edits.empty());
}

// A trackpad event differs from a mouse wheel's by its pixel delta and scroll phase. The angle
// delta comes to 16 for 12 pixels and to 0 for -12, so the direction has to be read from the
// pixels. `inverted` is Qt's flag for natural scrolling.
void trackpadScroll(QWidget* target, int pixelDy, bool inverted = false) {
    const QPointF inside(100, 100);
    QWheelEvent event(inside, target->mapToGlobal(inside), QPoint(0, pixelDy), QPoint(0, pixelDy / 8 * 8 + 8),
                      Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, inverted);
    QCoreApplication::sendEvent(target, &event);
}

TEST_F(PeqGestureTest, TrackpadPanStepsTheSelectedBandsGainAndStopsAtTheTop) {
    selected = 7;
    // Three steps below the top: 11.4 goes to 11.6, 11.8 and 12.0, and the two pans left over
    // still report an edit, each with 12.0.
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
    // Starting at 0 dB the steps give -0.2, 0.0 and -0.2. The same -12 pixels raise the gain when
    // inverted and lower it when not.
    trackpadScroll(gesture.get(), 12, /*inverted=*/true);   // natural scrolling: fingers down
    trackpadScroll(gesture.get(), -12, /*inverted=*/true);  // fingers up
    trackpadScroll(gesture.get(), -12);                     // traditional: fingers down
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].gain, -0.2);
    EXPECT_EQ(edits[1].gain, 0.0);
    EXPECT_EQ(edits[2].gain, -0.2);
}

TEST_F(PeqGestureTest, MouseWheelStepIsNoPan) {
    // No band's marker is near this position; over a marker the wheel would step that band.
    const QPointF inside(100, 100);
    QWheelEvent wheel(inside, gesture->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(gesture.get(), &wheel);
    EXPECT_TRUE(edits.empty());
    // An event left unaccepted is passed by Qt to the parent widget, so a surrounding view can
    // still scroll.
    EXPECT_FALSE(wheel.isAccepted());
}

TEST_F(PeqGestureTest, TrackpadStepClampsAtTheBottom) {
    // Half a step above the limit: a full step down would give -24.1, so the result shows the
    // clamp and not just a grid value.
    put(0, 0, -23.9);
    gesture->_updateGainOfIndex(0, false);
    gesture->_updateGainOfIndex(0, false);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].gain, -24.0);
    EXPECT_EQ(edits[1].gain, -24.0);
}

// What one key does to the selected band (band 7, at rung 84, 1.0 dB, Q 1.0).
TEST_F(PeqGestureTest, KeysMoveTheSelectedBandByRungsAndSteps) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double startGain;
        // Empty when the key must report no gain or frequency edit at all.
        std::optional<Edit> edit;  // a gain and frequency edit
        std::optional<double> q;   // a Q edit
    } cases[] = {
        {"Left: one rung down", Qt::Key_Left, {}, 1.0, Edit{7, 1.0, ladder()[83]}, {}},
        {"Right: one rung up", Qt::Key_Right, {}, 1.0, Edit{7, 1.0, ladder()[85]}, {}},
        {"Shift+Right: ten rungs", Qt::Key_Right, Qt::ShiftModifier, 1.0, Edit{7, 1.0, ladder()[94]}, {}},
        {"Up: one gain step", Qt::Key_Up, {}, 1.0, Edit{7, 1.2, ladder()[84]}, {}},
        {"Down: one gain step", Qt::Key_Down, {}, 1.0, Edit{7, 0.8, ladder()[84]}, {}},
        {"PageUp: ten gain steps", Qt::Key_PageUp, {}, 1.0, Edit{7, 3.0, ladder()[84]}, {}},
        {"PageDown: ten gain steps", Qt::Key_PageDown, {}, 1.0, Edit{7, -1.0, ladder()[84]}, {}},
        {"PageUp stops at +12 dB", Qt::Key_PageUp, {}, 11.0, Edit{7, 12.0, ladder()[84]}, {}},
        {"PageDown stops at -24 dB", Qt::Key_PageDown, {}, -23.0, Edit{7, -24.0, ladder()[84]}, {}},
        {"+: one Q rung up", Qt::Key_Plus, {}, 1.0, {}, 1.06},
        {"= (+ without Shift): one Q rung up", Qt::Key_Equal, {}, 1.0, {}, 1.06},
        {"-: one Q rung down", Qt::Key_Minus, {}, 1.0, {}, 0.94},
    };
    for (const auto& c : cases) {
        // The callbacks changed the band in the case before, so its gain, frequency, Q and the
        // records are set afresh for each key.
        put(7, 84, c.startGain);
        bands[7]->q = 1.0;
        selected = 7;
        edits.clear();
        qEdits.clear();
        QTest::keyClick(gesture.get(), c.key, c.modifiers);
        // keyClick sends a press and a release; a count of one shows that the release adds no
        // second step. It also guards the access to edits[0].
        ASSERT_EQ(edits.size(), c.edit ? 1u : 0u) << c.name;
        if (c.edit) {
            EXPECT_EQ(edits[0].index, c.edit->index) << c.name;
            EXPECT_EQ(edits[0].gain, c.edit->gain) << c.name;
            EXPECT_EQ(edits[0].freq, c.edit->freq) << c.name;
        }
        ASSERT_EQ(qEdits.size(), c.q ? 1u : 0u) << c.name;
        if (c.q) {
            EXPECT_EQ(qEdits[0].index, 7) << c.name;
            EXPECT_EQ(qEdits[0].q, *c.q) << c.name;
        }
    }
}

TEST_F(PeqGestureTest, KeysStepOffLadderValuesOntoTheNearestRungOnTheWay) {
    selected = 3;
    // Right has to go to 205, the next rung above 1005 Hz, and not first snap to 204 or skip on to
    // 206. Minus does the same downwards for Q, from 0.44 to 0.42.
    bands[3]->freq = 1005.0;  // between rungs 204 (1000 Hz) and 205 (1020 Hz)
    bands[3]->q = 0.44;       // between 0.42 and 0.45
    QTest::keyClick(gesture.get(), Qt::Key_Right);
    QTest::keyClick(gesture.get(), Qt::Key_Minus);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].freq, ladder()[205]);
    ASSERT_EQ(qEdits.size(), 1u);
    EXPECT_EQ(qEdits[0].q, 0.42);
}

// A parent that counts the keys that reach it: a scroll area around the graph would scroll on them.
class KeyWitness : public QWidget {
public:
    int keys = 0;

protected:
    // Qt hands a key press that the focused widget ignores to its parent, so a count here means
    // the gesture let the key through.
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST_F(PeqGestureTest, ArrowKeysStayInTheGraphEvenAtTheEnds) {
    KeyWitness parent;
    gesture->setParent(&parent);
    // At the lowest rung and the top gain, Left, Up and PageUp have nowhere to go, which is where
    // a widget might be tempted to ignore them.
    put(0, 0, 12.0);
    selected = 0;
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown})
        QTest::keyClick(gesture.get(), key);
    selected = -1;  // no band selected: the keys still stop here
    QTest::keyClick(gesture.get(), Qt::Key_Left);
    QTest::keyClick(gesture.get(), Qt::Key_Up);
    EXPECT_EQ(parent.keys, 0);
    // The parent deletes its children when it goes out of scope, and the fixture's unique_ptr owns
    // the gesture too; detaching it prevents a second delete.
    gesture->setParent(nullptr);
}

// The graph is one stop of the Tab chain: Tab enters it and the next Tab leaves it, whichever band is
// selected; ] and [ walk the bands inside it.
TEST_F(PeqGestureTest, TheGraphIsOneTabStopAndBracketsWalkTheBands) {
    QWidget window;
    auto* before = new QPushButton("before", &window);
    // Parented between the two buttons because Qt's Tab order follows the order in which widgets
    // join the window, not their place in the layout.
    gesture->setParent(&window);
    auto* after = new QPushButton("after", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(gesture.get(), 1);
    layout->addWidget(after);
    window.resize(1920, 640);
    window.show();
    // Keyboard focus, and with it hasFocus(), needs the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // A click on empty graph area takes the focus and selects nothing.
    QTest::mouseClick(gesture.get(), Qt::LeftButton, {}, at(150, -12.0).toPoint());
    EXPECT_TRUE(gesture->hasFocus());
    EXPECT_TRUE(selections.empty());

    // The first, a middle and the last band, since a graph that stepped through its bands on Tab
    // would behave differently at each.
    for (int start : {0, 15, 30}) {
        selected = start;
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(gesture->hasFocus()) << "Tab reaches the graph";
        QTest::keyClick(gesture.get(), Qt::Key_Tab);
        EXPECT_TRUE(after->hasFocus()) << "one Tab leaves the graph with band " << start + 1 << " selected";
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(gesture->hasFocus());
        QTest::keyClick(gesture.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(before->hasFocus()) << "one Shift+Tab leaves it the other way";
    }
    EXPECT_TRUE(selections.empty()) << "Tab selects no band";

    gesture->setFocus();
    // From 28 the presses select 29 and 30 and the third reports nothing. At the ends a selection
    // stays silent, unlike a gain step at its limit, which is reported again.
    selected = 28;
    QTest::keyClick(gesture.get(), Qt::Key_BracketRight);
    QTest::keyClick(gesture.get(), Qt::Key_BracketRight);
    QTest::keyClick(gesture.get(), Qt::Key_BracketRight);  // past the last band: stays
    selected = 1;
    QTest::keyClick(gesture.get(), Qt::Key_BracketLeft);
    QTest::keyClick(gesture.get(), Qt::Key_BracketLeft);  // before the first: stays
    EXPECT_EQ(selections, (std::vector<int>{29, 30, 0}));
    EXPECT_TRUE(gesture->hasFocus());
    gesture->setParent(nullptr);
}

TEST_F(PeqGestureTest, FocusDrawsARingAroundThePlot) {
    QWidget window;
    // Done before show(), since Qt hides a widget whose parent changes and the window then shows
    // it with itself. No layout is used, so the gesture keeps its 1920 x 540 px.
    gesture->setParent(&window);
    auto* other = new QPushButton("other", &window);
    window.resize(1920, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const PeqPlotArea plot = area();
    // Just outside the plot's left edge, halfway down: the ring runs there, nothing else is drawn.
    const QPoint onRing(qRound(plot.left() - 3), qRound((plot.top() + plot.bottom()) / 2));
    // Focus goes to the button first so that the reference picture is surely taken without the
    // ring.
    other->setFocus();
    const QColor unfocused = gesture->grab().toImage().pixelColor(onRing);
    gesture->setFocus();
    const QColor focused = gesture->grab().toImage().pixelColor(onRing);
    EXPECT_NE(focused, unfocused);
    EXPECT_GT(focused.blue(), focused.red() + 60) << "the ring's blue: " << focused.name().toStdString();
    EXPECT_LE(unfocused.blue(), unfocused.red() + 60) << "no ring: " << unfocused.name().toStdString();
    gesture->setParent(nullptr);
}

// A mouse wheel turn: no pixel delta and no scroll phase, with 120 angle units for one notch. It
// needs a position because the wheel works on the band under the pointer.
void wheel(QWidget* target, QPointF position, int angleDy) {
    QWheelEvent event(position, target->mapToGlobal(position), QPoint(), QPoint(0, angleDy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Points on one another: the wheel and a press take the selected band when it is among them, else the
// lowest band there.
TEST_F(PeqGestureTest, OverlappingPointsTakeTheSelectedBandWhenItIsAmongThem) {
    put(5, 100, 4.0);
    put(9, 100, 4.0);
    const struct {
        const char* name;
        int selected;
        int stepped;
    } cases[] = {
        {"the higher band selected", 9, 9},
        {"the lower band selected", 5, 5},
        {"another band selected", 20, 5},
        {"none selected", -1, 5},
    };
    for (const auto& c : cases) {
        selected = c.selected;
        edits.clear();
        wheel(gesture.get(), at(100, 4.0), 120);
        ASSERT_EQ(edits.size(), 1u) << c.name;
        EXPECT_EQ(edits[0].index, c.stepped) << c.name;
        // The wheel moved the band one step up; it goes back so that the press below, and the next
        // case, find both bands on the same point.
        put(edits[0].index, 100, 4.0);
        EXPECT_EQ(gesture->getMoveStartIndex(at(100, 4.0)), c.stepped) << c.name << ", a press";
    }
}

// The graph's range grows with the curve: the pixels of a gain step shrink, and a drag still lands on
// 0.2 dB steps, clamped to the bands' -24 .. +12 dB however far the plot reaches.
TEST_F(PeqGestureTest, AWidenedRangeStillMapsTheDragToTenthsWithinTheBandsGains) {
    // Set before the cases are built, because at() reads the range: 0 dB now lies in row (36 - 0)
    // / 0.2 = 180 instead of row 60.
    gesture->setRange({36, -36});
    const struct {
        const char* name;
        QPointF position;
        double gain;
    } cases[] = {
        {"0 dB", at(204, 0.0), 0.0},
        {"one step up", at(204, 0.2), 0.2},
        {"+11.8 dB", at(204, 11.8), 11.8},
        {"above +12 dB in the plot", at(204, 20.0), 12.0},
        {"the top edge", {xOfRung(204), area().top()}, 12.0},
        {"-35 dB in the plot", at(204, -35.0), -24.0},
        {"-23.4 dB", at(204, -23.4), -23.4},
    };
    for (const auto& c : cases) {
        edits.clear();
        gesture->updateMoveGainFreq(4, c.position);
        ASSERT_EQ(edits.size(), 1u) << c.name;
        EXPECT_EQ(edits[0].gain, c.gain) << c.name;
    }
    // A point still picks at its own gain in the wider plot.
    put(17, 204, -6.0);
    // The loop has dragged band 4 onto rung 204 as well, but left it at -23.4 dB, 17.4 dB away, so
    // its lower index does not win here.
    EXPECT_EQ(gesture->getMoveStartIndex(at(204, -6.0)), 17);
}

TEST_F(PeqGestureTest, WheelOverAPointStepsThatBandsGainOneStepPerNotch) {
    selected = 3;  // the wheel works on the band under it, not on the selected one
    put(17, 204, 1.0);
    const QPointF onBand17 = at(204, 1.0);
    wheel(gesture.get(), onBand17, 120);
    // The pointer stays at 1.0 dB while the band climbs to 1.6, which is still within the reach of
    // about 3 dB. A turn of 240 reports two edits, 1.4 and 1.6, rather than one double step.
    wheel(gesture.get(), onBand17, 240);  // two notches at once
    wheel(gesture.get(), onBand17, -120);
    // A smooth wheel's small turns add up to a notch.
    for (int i = 0; i < 3; ++i)
        wheel(gesture.get(), at(204, bands[17]->gain), 40);
    std::vector<double> gains;
    for (const Edit& edit : edits) {
        EXPECT_EQ(edit.index, 17);
        EXPECT_EQ(edit.freq, 1000.0);
        gains.push_back(edit.gain);
    }
    // The last 1.6 is the single edit made by the three turns of 40, which reach 120 together.
    EXPECT_EQ(gains, (std::vector<double>{1.2, 1.4, 1.6, 1.4, 1.6}));
    put(17, 204, 12.0);
    edits.clear();
    wheel(gesture.get(), at(204, 12.0), 120);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].gain, 12.0) << "the top stays the top";
}

}  // namespace
}  // namespace dsp_panel
