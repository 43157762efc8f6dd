/*
 * Drives a BandStrip in a shown window with mouse, wheel, keyboard and accessibility calls, and
 * checks both what the strip shows and what the PeqController then holds. Input is aimed at points
 * the strip itself reports, such as partRect, markRect and thumbCentre, so the tests hold no pixel
 * layout of their own. Results are read back from the controller's bands, the log, painted pixels
 * and the accessible tree. Bands are indexed from 0 to 30 while their labels run from 1 to 31. The
 * suites for picks, keys and sizes run tables of cases on the same fixture.
 */
#include "ui/view/BandStrip.h"
#include "tests/ui/view/ControlsFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/DesignScale.h"
#include "ui/view/RebuildEvent.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dsp_panel::testing {
namespace {

using Part = BandStrip::Part;

// A strip 700 px wide at the design scale: columns of at least 110 px, so 6 are shown (bands 1 to 6)
// and the first shown band goes up to 26 (index 25).
class BandStripTest : public ControlsFixture {
protected:
    // The base comes first because peq() takes its controller from it, and the scale is set before
    // the strip is built, so each test starts from the design size whatever ran earlier.
    void SetUp() override {
        ControlsFixture::SetUp();
        DesignScale::initializeForHeight(1080);
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window is the parent and deletes the strip; the raw pointer in the fixture owns
        // nothing. The callback records each range reported, the latest at the back.
        strip = new BandStrip(
            peq(), [this](int first, int last) { ranges.emplace_back(first, last); }, window.get());
        // The fixed width keeps the column count known: 700 / 110 is 6.36, so six columns fit.
        strip->setFixedSize(700, 400);
        layout->addWidget(strip);
        showAndWait(*window);
        testsupport::drainEvents();
    }

    PeqController& peq() { return controller<PeqController>(); }
    // Reads the controller's own list, so a check shows what was stored and not what the strip
    // displays.
    const Peq& band(int index) { return *peq().peqList().at(static_cast<std::size_t>(index)); }

    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The events go straight to the strip at its own coordinates, even where an editor lies on
        // top of that point.
        QTest::mouseClick(strip, Qt::LeftButton, modifiers, at);
    }
    // A band out of view has an empty rectangle, so scroll it into view before clicking one of its
    // parts.
    void click(int index, Part part) { click(strip->partRect(index, part).center()); }
    // The colour painted at `at` in the strip.
    QColor pixelAt(QPoint at) { return strip->grab().toImage().pixelColor(at); }
    // The colour at a type button's top-left corner, clear of its label.
    QColor typeBackground(int index, Part type) {
        // One pixel in from the corner is still inside the button.
        return pixelAt(strip->partRect(index, type).topLeft() + QPoint(1, 1));
    }

    std::unique_ptr<QWidget> window;
    BandStrip* strip = nullptr;
    std::vector<std::pair<int, int>> ranges;
};

TEST_F(BandStripTest, ShowsAsManyColumnsAsFitAndReportsTheShownRange) {
    EXPECT_EQ(strip->visibleCount(), 6);
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.back(), std::make_pair(0, 5));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(strip->partText(i, Part::Number), QString::number(i + 1));
    EXPECT_TRUE(strip->partRect(6, Part::Number).isEmpty()) << "band 7 is out of view";
    // Asks for more than there is: with 31 bands and 6 columns the first shown band can be at most
    // 31 - 6 = 25.
    strip->scrollTo(40);
    EXPECT_EQ(strip->firstVisible(), 25);
    EXPECT_EQ(ranges.back(), std::make_pair(25, 30));
    // Every column is inside the strip and they do not overlap.
    for (int i = 25; i < 30; ++i)
        EXPECT_LE(strip->partRect(i, Part::Q).right(), strip->partRect(i + 1, Part::Q).left()) << i;
    // The last column needs its own check, as the loop compares each column with its right
    // neighbour.
    EXPECT_LE(strip->partRect(30, Part::Q).right(), strip->width());
}

TEST_F(BandStripTest, PickingBand25BringsItToTheLeftEdge) {
    // Index 24 is outside the shown 0 to 5 and not past the limit of 25, so it can take the left
    // edge itself.
    peq().setSelectIndex(24);
    EXPECT_EQ(strip->firstVisible(), 24);
    EXPECT_EQ(logCount("showIndex:6"), 1);
    EXPECT_EQ(logCount("offsetIndex:0"), 1);
    // One pick causes one jump; a second would mean that the strip answered its own scrolling.
    EXPECT_EQ(logCount("jumpTo:"), 1);
    // The jump moved the strip, which clears the flag.
    EXPECT_EQ(logCount("setIsSelectSelectIndex(false)"), 1);
    EXPECT_FALSE(peq().isSelectSelectIndex());
}

struct PickCase {
    const char* name;
    // The first shown band before the pick, which gives the view scrolledTo to scrolledTo + 5.
    int scrolledTo;
    int picked;
    int firstAfter;
};

class BandStripPick : public BandStripTest, public ::testing::WithParamInterface<PickCase> {};

// With 0 to 5 shown, picking 5 moves nothing and picking 6 makes 6 the first. Picking 30 stops at
// 25, where 30 is the last column. With 10 to 15 shown, picking 3 scrolls back to 3 and picking 15
// stays.
TEST_P(BandStripPick, APickedBandComesIntoViewOnlyWhenItIsOut) {
    const PickCase& c = GetParam();
    strip->scrollTo(c.scrolledTo);
    peq().setSelectIndex(c.picked);
    EXPECT_EQ(strip->firstVisible(), c.firstAfter);
    EXPECT_GE(c.picked, strip->firstVisible());
    EXPECT_LE(c.picked, strip->lastVisible());
}

// The lambda makes each case's name part of the test name, so the names must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Picks, BandStripPick,
                         ::testing::Values(PickCase{"FullyVisibleStays", 0, 5, 0}, PickCase{"JustPastTheEnd", 0, 6, 6},
                                           PickCase{"TheLastBandStopsAtTheEnd", 0, 30, 25},
                                           PickCase{"LeftOfTheViewScrollsBack", 10, 3, 3},
                                           PickCase{"InsideAScrolledViewStays", 10, 15, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the jump above: no scrolling happens, so nothing clears the flag and it stays
// set.
TEST_F(BandStripTest, APickedBandThatIsShownLeavesThePickWaiting) {
    peq().setSelectIndex(5);
    EXPECT_EQ(logCount("jumpTo:"), 0);
    EXPECT_TRUE(peq().isSelectSelectIndex());
}

TEST_F(BandStripTest, EditsDoNotScrollTheStrip) {
    strip->scrollTo(3);
    // The setters take the value first and the band index second. Band 0 is left of the shown 3 to
    // 8, so an edit that followed its band would scroll back.
    peq().setGain(3.0, 0);
    EXPECT_EQ(strip->firstVisible(), 3);
}

TEST_F(BandStripTest, TheOverviewArrowsMoveOneColumnAndStopAtTheEnds) {
    // Already at the left end, so the click changes nothing.
    click(strip->leftArrowRect().center());
    EXPECT_EQ(strip->firstVisible(), 0);
    click(strip->rightArrowRect().center());
    EXPECT_EQ(strip->firstVisible(), 1);
    strip->scrollTo(25);
    click(strip->rightArrowRect().center());
    EXPECT_EQ(strip->firstVisible(), 25);
    click(strip->leftArrowRect().center());
    EXPECT_EQ(strip->firstVisible(), 24);
}

TEST_F(BandStripTest, AClickOnABandsMarkBringsItIntoView) {
    // Unlike a pick, a mark brings its band in at the nearer edge: band 20 becomes the last column
    // of 15 to 20, then band 2, to the left of that, becomes the first.
    click(strip->markRect(20).center());
    EXPECT_EQ(strip->lastVisible(), 20);
    click(strip->markRect(2).center());
    EXPECT_EQ(strip->firstVisible(), 2);
    // A drag along the marks follows the pointer.
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->markRect(10).center());
    // The press on mark 10 alone would end at a view of 5 to 10; the move has to carry it on to 23
    // to 28.
    QTest::mouseMove(strip, strip->markRect(28).center());
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->markRect(28).center());
    EXPECT_EQ(strip->lastVisible(), 28);
}

TEST_F(BandStripTest, TheOverviewMarksTheSelectedBandAndTheShownRange) {
    // Selecting band 17 also scrolls, so the view is 17 to 22 and band 3 is neither selected nor
    // shown.
    peq().setSelectIndex(17);
    const QImage picture = strip->grab().toImage();
    EXPECT_EQ(picture.pixelColor(strip->markRect(17).center()), QColor(0xB4, 0x2E, 0x20));
    EXPECT_NE(picture.pixelColor(strip->markRect(3).center()), QColor(0xB4, 0x2E, 0x20));
    // The handle shows behind the marks in view and not behind the others.
    const auto between = [&](int band) {
        // Two pixels past the right side of a mark is the gap before the next one, where the
        // background can be seen.
        const QRect mark = strip->markRect(band);
        return picture.pixelColor(mark.right() + 2, mark.center().y());
    };
    // The second to last shown band is used so that the gap on its right is still inside the view:
    // 21 here, against 29, which lies well outside 17 to 22.
    const int shown = strip->lastVisible() - 1;
    EXPECT_NE(between(shown), between(shown + 8));
}

TEST_F(BandStripTest, TheNumberSelectsTheBandAndTurnsDarkRed) {
    click(3, Part::Number);
    EXPECT_EQ(peq().selectIndex(), 3);
    const QRect number = strip->partRect(3, Part::Number);
    // Three pixels in from the corner is past the border and clear of the digit in the middle.
    EXPECT_EQ(pixelAt(number.topLeft() + QPoint(3, 3)), QColor(0x9C, 0x00, 0x08));
    EXPECT_NE(pixelAt(strip->partRect(0, Part::Number).topLeft() + QPoint(3, 3)), QColor(0x9C, 0x00, 0x08));
    // The selected number stays readable: white on the filled box.
    const QImage picture = strip->grab().toImage();
    // Walks down the middle column of the number and counts bright pixels. The fill has a qGray of
    // 54 and white has 255, so 200 separates the label from the box.
    int whiteish = 0;
    for (int y = number.top(); y <= number.bottom(); ++y)
        whiteish += qGray(picture.pixel(number.center().x(), y)) > 200 ? 1 : 0;
    EXPECT_GT(whiteish, 0) << "no white label across the middle of the selected number";
}

// A click on a band's number moves the keyboard there too: the value typed next is that band's, in the
// part the keyboard was on.
TEST_F(BandStripTest, AClickOnTheNumberMovesTheKeyboardThereAndTypingEditsThatBand) {
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(1, Part::Gain);
    click(4, Part::Number);
    EXPECT_EQ(peq().selectIndex(), 4);
    EXPECT_TRUE(strip->hasFocus());
    EXPECT_EQ(strip->focusBand(), 4);
    EXPECT_EQ(strip->focusPart(), Part::Gain);
    // Typed on the strip itself, the digit opens the editor and becomes its first character. The
    // Return below goes to the field, which has the keyboard by then.
    QTest::keyClick(strip, Qt::Key_3);
    ASSERT_TRUE(strip->isEditing());
    QTest::keyClick(strip->editor()->field(), Qt::Key_Return);
    EXPECT_EQ(band(4).gain, 3.0);
    EXPECT_EQ(band(1).gain, 0.0) << "the band the keyboard was on before the click";
}

TEST_F(BandStripTest, TypeButtonsHighlightTheBandTypeAndSetIt) {
    const QColor red(0xB4, 0x2E, 0x20);
    EXPECT_EQ(typeBackground(2, Part::Peaking), red);
    EXPECT_NE(typeBackground(2, Part::LowShelf), red);

    // The three buttons stand for types 0, 1 and 2. Type 3 matches none of them, so no button may
    // be lit when the controller receives it.
    std::vector<Peq> bands = peq().bands();
    bands[2].type = 3;
    peq().receive(bands);
    for (Part type : {Part::Peaking, Part::LowShelf, Part::HighShelf})
        EXPECT_NE(typeBackground(2, type), red);

    // Pressing a button is the way out of such a type: it sets 0 whatever was there before.
    click(2, Part::Peaking);
    EXPECT_EQ(band(2).type, 0);
    EXPECT_EQ(typeBackground(2, Part::Peaking), red);
    click(2, Part::HighShelf);
    EXPECT_EQ(band(2).type, 2);
    EXPECT_EQ(typeBackground(2, Part::HighShelf), red);
    // The presses on band 2 selected it as well.
    EXPECT_EQ(peq().selectIndex(), 2);
}

TEST_F(BandStripTest, WhileBypassedATypePressOnlyMovesTheSelection) {
    // Bypass blocks the edit and not the selection: the press on HighShelf leaves type 0, so
    // Peaking stays lit.
    peq().setBypassed(true);
    click(4, Part::HighShelf);
    EXPECT_EQ(peq().selectIndex(), 4);
    EXPECT_EQ(band(4).type, 0);
    EXPECT_EQ(typeBackground(4, Part::Peaking), QColor(0xB4, 0x2E, 0x20));
}

TEST_F(BandStripTest, AClickOnAFieldOpensTheOneEditorThere) {
    click(4, Part::Freq);
    // Asserted, because the lines below use editor() and need one to be open.
    ASSERT_TRUE(strip->isEditing());
    EXPECT_EQ(strip->editor()->geometry(), strip->partRect(4, Part::Freq));
    QLineEdit* field = strip->editor()->field();
    EXPECT_TRUE(field->hasFocus());
    // The old text is selected, so the first key typed replaces it instead of adding to it.
    EXPECT_EQ(field->selectedText(), strip->partText(4, Part::Freq));
    // The unit is read as part of the number: 1.02kHz is stored as 1020.0 and shown again in the
    // same form.
    QTest::keyClicks(field, "1.02kHz");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(band(4).freq, 1020.0);
    EXPECT_EQ(peq().selectIndex(), 4);
    EXPECT_FALSE(strip->isEditing());
    EXPECT_TRUE(strip->hasFocus());
    EXPECT_EQ(strip->partText(4, Part::Freq), QStringLiteral("1.02kHz"));
    // Another field reuses or replaces that editor: there is never more than one.
    click(1, Part::Q);
    click(2, Part::Gain);
    // Counts the visible controls, so an editor that is hidden but not yet deleted does not matter
    // until the last check.
    int shown = 0;
    for (const NumberControlWidget* control : strip->findChildren<NumberControlWidget*>())
        shown += control->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    testsupport::drainEvents();
    // An object dropped with deleteLater stays a child until its DeferredDelete event is
    // delivered. Sending that event type explicitly makes the child count below final.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(strip->findChildren<NumberControlWidget*>().size(), 1);
}

TEST_F(BandStripTest, ClickingElsewhereTakesWhatWasTyped) {
    click(3, Part::Gain);
    QTest::keyClicks(strip->editor()->field(), "-7.4");
    // No Return is pressed: leaving the field by a click elsewhere is what takes the -7.4.
    click(0, Part::Number);
    testsupport::drainEvents();
    EXPECT_EQ(band(3).gain, -7.4);
    EXPECT_FALSE(strip->isEditing());
}

TEST_F(BandStripTest, ScrollingTheEditedBandOutOfViewTakesWhatWasTyped) {
    click(0, Part::Gain);
    QTest::keyClicks(strip->editor()->field(), "2");
    // The view becomes 20 to 25, so band 0 has no place left for an editor and the typed 2 has to
    // be stored before it closes.
    strip->scrollTo(20);
    EXPECT_EQ(band(0).gain, 2.0);
    EXPECT_FALSE(strip->isEditing());
    // An editor whose band stays in view moves with it.
    click(22, Part::Q);
    // The view goes from 20 to 25 to 19 to 24. Band 22 is in both, one column further right, and
    // the editor has to follow it there.
    strip->scrollTo(19);
    ASSERT_TRUE(strip->isEditing());
    EXPECT_EQ(strip->editor()->geometry(), strip->partRect(22, Part::Q));
}

TEST_F(BandStripTest, FieldArrowsStepThroughTheNumberControl) {
    peq().setFreq(1000.0, 2);
    click(strip->arrowRect(2, Part::Freq, true).center());
    const auto& ladder = PeqPostList::eq_freq_list();
    const int at = PeqPostList::positionOf(ladder, 1000.0);
    // The expected value comes from the ladder by position, one rung above 1000, so the test does
    // not depend on which frequency stands there.
    EXPECT_EQ(band(2).freq, ladder[at + 1]);
    click(strip->arrowRect(2, Part::Q, false).center());
    EXPECT_EQ(band(2).q, PeqPostList::eq_q_list()[PeqPostList::positionOf(PeqPostList::eq_q_list(), 1.0) - 1]);
    // 11.9 lies between the rungs 11.8 and 12.0. The step goes to the next rung up and does not
    // add 0.2, which would give 12.1.
    peq().setGain(11.9, 2);
    click(strip->arrowRect(2, Part::Gain, true).center());
    EXPECT_EQ(band(2).gain, 12.0);
    EXPECT_FALSE(strip->isEditing()) << "the arrows step without opening the editor";
}

TEST_F(BandStripTest, AWheelNotchOverAFieldStepsIt) {
    peq().setGain(0.0, 1);
    const QPoint gain = strip->partRect(1, Part::Gain).center();
    // One notch of a common wheel is 120 units of angle. The position is in the strip's
    // coordinates and decides which part gets the wheel.
    QWheelEvent up(gain, strip->mapToGlobal(gain), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &up);
    EXPECT_EQ(band(1).gain, 0.2);
    EXPECT_EQ(strip->partText(1, Part::Gain), QStringLiteral("0.2dB"));
}

TEST_F(BandStripTest, AVerticalDragAcrossAFieldStepsIt) {
    peq().setGain(0.0, 1);
    const QPoint start = strip->partRect(1, Part::Gain).center();
    QTest::mousePress(strip, Qt::LeftButton, {}, start);
    // The drag ends 24 px above the press and gives two rungs, 0.0 to 0.4. The distance is counted
    // from the press: the second move adds just 4 px to the first.
    QTest::mouseMove(strip, start - QPoint(0, 20));
    QTest::mouseMove(strip, start - QPoint(0, 24));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, start - QPoint(0, 24));
    EXPECT_EQ(band(1).gain, 0.4);
    EXPECT_FALSE(strip->isEditing()) << "a drag is no click to type";
}

TEST_F(BandStripTest, WheelOverTheGainSliderStepsAlongItsTrack) {
    // Starts between two rungs and just under the upper end, so the first notch has to land on
    // 12.0 and the second has nowhere to go.
    peq().setGain(11.9, 5);
    const QPoint slider = strip->partRect(5, Part::Slider).center();
    const auto notch = [&](bool up) {
        QWheelEvent wheel(slider, strip->mapToGlobal(slider), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &wheel);
    };
    notch(true);
    EXPECT_EQ(band(5).gain, 12.0);
    notch(true);
    EXPECT_EQ(band(5).gain, 12.0);
    // The notch at the limit still calls the setter, with the same value, so the log holds the
    // line twice.
    EXPECT_EQ(logCount("setGain 5 : 12.0"), 2);
    notch(false);
    EXPECT_EQ(band(5).gain, 11.8);
}

TEST_F(BandStripTest, AWheelElsewhereScrollsTheColumns) {
    const QPoint number = strip->partRect(2, Part::Number).center();
    // 240 units are two notches, and each moves the view by one column, so the first shown band
    // goes from 0 to 2.
    QWheelEvent down(number, strip->mapToGlobal(number), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &down);
    EXPECT_EQ(strip->firstVisible(), 2);
}

TEST_F(BandStripTest, TheGainSliderFollowsThePointer) {
    // Starts away from 0.0, so the click below has to move the thumb to pass.
    peq().setGain(-6.0, 1);
    click(strip->thumbCentre(1, 0.0).toPoint());
    // The thumb's centre is rounded to a whole pixel, which may fall one rung of 0.2 dB away; the
    // extra 0.0001 absorbs floating point error.
    EXPECT_NEAR(band(1).gain, 0.0, 0.2001);
    const QRect slider = strip->partRect(1, Part::Slider);
    // The two ends of the track give the exact limits, 12.0 at the top and -24.0 at the bottom.
    click(QPoint(slider.center().x(), slider.top()));
    EXPECT_EQ(band(1).gain, 12.0);
    click(QPoint(slider.center().x(), slider.bottom()));
    EXPECT_EQ(band(1).gain, -24.0);
    // A drag moves the thumb with the pointer, on the 0.2 dB ladder.
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->thumbCentre(1, -24.0).toPoint());
    QTest::mouseMove(strip, strip->thumbCentre(1, 6.0).toPoint());
    EXPECT_NEAR(band(1).gain, 6.0, 0.2001);
    QTest::mouseMove(strip, strip->thumbCentre(1, -12.0).toPoint());
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->thumbCentre(1, -12.0).toPoint());
    EXPECT_NEAR(band(1).gain, -12.0, 0.2001);
    // Snapping a value that is already on the ladder leaves it unchanged, so equality shows that
    // the drag stored a rung and no raw pointer position.
    EXPECT_EQ(band(1).gain, BandStrip::snapGain(band(1).gain));
}

TEST(BandStripSnap, TheNearestRungOfTheGainLadderATieToTheLower) {
    // 3.1 lies halfway between 3.0 and 3.2 and goes down to 3.0; -3.1 goes down as well, to -3.2,
    // and not towards zero. Values past the ends take the end: -30.0 gives -24.0 and 13.0 gives
    // 12.0.
    const std::vector<std::pair<double, double>> cases{{3.09, 3.0},  {3.13, 3.2},    {-23.95, -24.0}, {3.1, 3.0},
                                                       {-3.1, -3.2}, {-30.0, -24.0}, {13.0, 12.0}};
    for (const auto& [gain, snapped] : cases)
        EXPECT_EQ(BandStrip::snapGain(gain), snapped) << gain;
}

TEST_F(BandStripTest, TheDbScaleLabelsSitWhereTheThumbStandsForThem) {
    for (int k = 0; k < 7; ++k) {
        const QRectF label = strip->scaleLabelRect(0, k);
        ASSERT_FALSE(label.isEmpty()) << k;
        // The seven labels run from 12 down in steps of 6, so k = 2 is 0 dB and k = 6 is -24. Half
        // a pixel is allowed for rounding.
        EXPECT_NEAR(label.center().y(), strip->thumbCentre(0, 12.0 - 6 * k).y(), 0.5) << k;
    }
}

// The keyboard: the strip is one Tab stop whose focus moves between bands and their parts.
struct KeyCase {
    const char* name;
    int band;
    Part part;
    // Sent to the strip one after another, starting at the band and part above.
    std::vector<Qt::Key> keys;
    int focusBand;
    Part focusPart;
    // The band's value afterwards, read from the focus band: gain, frequency, Q and type.
    double gain;
    double freq;
    double q;
    std::int64_t type;
};

// Each case gets a fresh fixture, so it starts with bands 0 to 5 shown.
class BandStripKeys : public BandStripTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BandStripKeys, KeysMoveTheFocusAndEditTheFocusedPart) {
    const KeyCase& c = GetParam();
    // A known start for each case: 3.0 dB, 1000 Hz, Q 1.0 and type 2. What a case does not mean to
    // change must come out the same.
    peq().setGain(3.0, c.band);
    peq().setFreq(1000.0, c.band);
    peq().setQ(1.0, c.band);
    peq().setType(2, c.band);
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(c.band, c.part);
    for (Qt::Key key : c.keys)
        QTest::keyClick(strip, key);
    EXPECT_EQ(strip->focusBand(), c.focusBand);
    EXPECT_EQ(strip->focusPart(), c.focusPart);
    // Wherever the focus ends, its band must be in view. This also covers the case that starts at
    // band 20 with 0 to 5 shown.
    EXPECT_GE(c.focusBand, strip->firstVisible());
    EXPECT_LE(c.focusBand, strip->lastVisible());
    // The values are read from the band the keys started at, so the cases that move on to another
    // band also show that moving edits nothing there.
    const Peq& edited = band(c.band);
    EXPECT_EQ(edited.gain, c.gain);
    EXPECT_EQ(edited.freq, c.freq);
    EXPECT_EQ(edited.q, c.q);
    EXPECT_EQ(edited.type, c.type);
    EXPECT_FALSE(strip->isEditing());
}

// The ladders and the positions of 1000 Hz and Q 1.0 in them let the tests name a rung by its
// distance from the start, such as kThousand + 10, instead of copying its value.
const auto& kFreqs = PeqPostList::eq_freq_list();
const auto& kQs = PeqPostList::eq_q_list();
const int kThousand = PeqPostList::positionOf(PeqPostList::eq_freq_list(), 1000.0);
const int kQOne = PeqPostList::positionOf(PeqPostList::eq_q_list(), 1.0);

// A page is ten rungs, which for gain is 10 x 0.2 = 2 dB: 3.0 becomes 5.0 or 1.0. The type wraps
// round: from 2, Space gives 0 and Return then gives 1. Left, Right, Up and Down stop at the ends
// and do not wrap.
INSTANTIATE_TEST_SUITE_P(
    Keys, BandStripKeys,
    ::testing::Values(
        KeyCase{"RightMovesToTheNextBand", 3, Part::Gain, {Qt::Key_Right}, 4, Part::Gain, 3.0, 1000.0, 1.0, 2},
        KeyCase{"LeftStopsAtBandOne", 0, Part::Freq, {Qt::Key_Left, Qt::Key_Left}, 0, Part::Freq, 3.0, 1000.0, 1.0, 2},
        KeyCase{"RightPastTheViewScrolls", 5, Part::Q, {Qt::Key_Right, Qt::Key_Right}, 7, Part::Q, 3.0, 1000.0, 1.0, 2},
        KeyCase{"RightStopsAtTheLastBand", 30, Part::Type, {Qt::Key_Right}, 30, Part::Type, 3.0, 1000.0, 1.0, 2},
        KeyCase{"DownGoesFromTypeToGainToFreq",
                2,
                Part::Type,
                {Qt::Key_Down, Qt::Key_Down},
                2,
                Part::Freq,
                3.0,
                1000.0,
                1.0,
                2},
        KeyCase{"DownStopsAtQ", 2, Part::Freq, {Qt::Key_Down, Qt::Key_Down}, 2, Part::Q, 3.0, 1000.0, 1.0, 2},
        KeyCase{"UpStopsAtType", 2, Part::Gain, {Qt::Key_Up, Qt::Key_Up}, 2, Part::Type, 3.0, 1000.0, 1.0, 2},
        KeyCase{"PageUpStepsTenGainRungs", 1, Part::Gain, {Qt::Key_PageUp}, 1, Part::Gain, 5.0, 1000.0, 1.0, 2},
        KeyCase{"PageDownStepsTenGainRungs", 1, Part::Gain, {Qt::Key_PageDown}, 1, Part::Gain, 1.0, 1000.0, 1.0, 2},
        KeyCase{"PageUpStepsTenFrequencyRungs",
                1,
                Part::Freq,
                {Qt::Key_PageUp},
                1,
                Part::Freq,
                3.0,
                kFreqs[kThousand + 10],
                1.0,
                2},
        KeyCase{"PageDownStepsTenQRungs", 1, Part::Q, {Qt::Key_PageDown}, 1, Part::Q, 3.0, 1000.0, kQs[kQOne - 10], 2},
        KeyCase{"HomeGoesToTheLowestGain", 1, Part::Gain, {Qt::Key_Home}, 1, Part::Gain, -24.0, 1000.0, 1.0, 2},
        KeyCase{"EndGoesToTheHighestGain", 1, Part::Gain, {Qt::Key_End}, 1, Part::Gain, 12.0, 1000.0, 1.0, 2},
        KeyCase{"HomeGoesToTheLowestFrequency", 1, Part::Freq, {Qt::Key_Home}, 1, Part::Freq, 3.0, 19.7, 1.0, 2},
        KeyCase{"EndGoesToTheHighestQ", 1, Part::Q, {Qt::Key_End}, 1, Part::Q, 3.0, 1000.0, 128.0, 2},
        KeyCase{"PageUpOnTheTypeChangesNothing", 1, Part::Type, {Qt::Key_PageUp}, 1, Part::Type, 3.0, 1000.0, 1.0, 2},
        KeyCase{"SpaceCyclesTheTypeFromHsToP", 1, Part::Type, {Qt::Key_Space}, 1, Part::Type, 3.0, 1000.0, 1.0, 0},
        KeyCase{"EnterCyclesTheTypeOnward",
                1,
                Part::Type,
                {Qt::Key_Space, Qt::Key_Return},
                1,
                Part::Type,
                3.0,
                1000.0,
                1.0,
                1},
        KeyCase{"LPicksTheLowShelf", 1, Part::Type, {Qt::Key_L}, 1, Part::Type, 3.0, 1000.0, 1.0, 1},
        KeyCase{
            "EditingKeysReachAScrolledOutBand", 20, Part::Gain, {Qt::Key_PageUp}, 20, Part::Gain, 5.0, 1000.0, 1.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BandStripTest, TypingADigitStartsAnEditThatEnterCommits) {
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(4, Part::Gain);
    QTest::keyClick(strip, Qt::Key_5);
    ASSERT_TRUE(strip->isEditing());
    QLineEdit* field = strip->editor()->field();
    // Just the digit: the value the band had is replaced, not extended.
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    EXPECT_EQ(strip->editor()->geometry(), strip->partRect(4, Part::Gain));
    // These keys go to the field, so the text grows to 5.4, which is a rung and is stored
    // unchanged.
    QTest::keyClick(field, Qt::Key_Period);
    QTest::keyClick(field, Qt::Key_4);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(band(4).gain, 5.4);
    EXPECT_FALSE(strip->isEditing());
    EXPECT_TRUE(strip->hasFocus());
    EXPECT_EQ(strip->focusBand(), 4);
}

TEST_F(BandStripTest, AMinusStartsANegativeGain) {
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(2, Part::Gain);
    // A minus opens the editor just as a digit does and stays as the sign of what follows.
    QTest::keyClick(strip, Qt::Key_Minus);
    QTest::keyClicks(strip->editor()->field(), "3.3");
    QTest::keyClick(strip->editor()->field(), Qt::Key_Enter);
    // The typed -3.3 is not a rung; it lies between -3.4 and -3.2 and is stored as -3.2. Key_Enter
    // is the keypad's key, which commits as Return does.
    EXPECT_EQ(band(2).gain, -3.2);
}

TEST_F(BandStripTest, EscapeRevertsAndReturnsToTheStrip) {
    peq().setFreq(1000.0, 3);
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(3, Part::Freq);
    // Return on a focused field opens the editor without typing anything into it.
    QTest::keyClick(strip, Qt::Key_Return);
    ASSERT_TRUE(strip->isEditing());
    QTest::keyClicks(strip->editor()->field(), "250");
    QTest::keyClick(strip->editor()->field(), Qt::Key_Escape);
    testsupport::drainEvents();
    EXPECT_EQ(band(3).freq, 1000.0);
    EXPECT_FALSE(strip->isEditing());
    EXPECT_TRUE(strip->hasFocus());
    // The end value alone would not show a 250 that was stored and then put back, so the log must
    // hold no such call.
    EXPECT_EQ(logCount("setFreq 3 : 250.0"), 0);
}

TEST_F(BandStripTest, UpAndDownInTheEditorStepOneRung) {
    peq().setQ(1.0, 2);
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(2, Part::Q);
    QTest::keyClick(strip, Qt::Key_Return);
    ASSERT_TRUE(strip->isEditing());
    // Each step reaches the controller at once, with no Return: one up from Q 1.0 gives the rung
    // above, then two down give the rung below.
    QTest::keyClick(strip->editor()->field(), Qt::Key_Up);
    EXPECT_EQ(band(2).q, kQs[kQOne + 1]);
    QTest::keyClick(strip->editor()->field(), Qt::Key_Down);
    QTest::keyClick(strip->editor()->field(), Qt::Key_Down);
    EXPECT_EQ(band(2).q, kQs[kQOne - 1]);
    EXPECT_TRUE(strip->isEditing()) << "stepping keeps the editor open";
    EXPECT_EQ(strip->focusPart(), Part::Q);
}

TEST_F(BandStripTest, TheFocusComesBackToTheBandsInView) {
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(1, Part::Freq);
    // Takes the keyboard away first, so that the scroll happens while the strip does not have it.
    window->setFocus();
    strip->scrollTo(12);
    strip->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(strip->firstVisible(), 12) << "taking the focus does not scroll";
    // Band 1 is out of view after the scroll, so the focus lands on band 12, the first one shown,
    // and keeps its part.
    EXPECT_EQ(strip->focusBand(), 12);
    EXPECT_EQ(strip->focusPart(), Part::Freq);
}

TEST_F(BandStripTest, TheFocusRingIsDrawnAroundTheFocusedPart) {
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(2, Part::Freq);
    const QRect freq = strip->partRect(2, Part::Freq);
    // The ring lies outside the field, so it is looked for one pixel above the top edge.
    const QColor ring = pixelAt(QPoint(freq.center().x(), freq.top() - 1));
    // Tests for a strong blue with little red instead of one exact colour, so the shade may vary.
    EXPECT_EQ(ring.blue() > 200 && ring.red() < 120, true) << ring.name().toStdString();
    strip->setFocusPart(2, Part::Q);
    // The same pixel must change once the focus goes to another part, which shows that it was the
    // ring and not a fixed border.
    EXPECT_NE(pixelAt(QPoint(freq.center().x(), freq.top() - 1)), ring);
}

TEST_F(BandStripTest, TabFromTheEditorTakesTheTextAndGoesPastTheStrip) {
    // Gives Tab somewhere to go. It is created after the strip in the same window, so it follows
    // the strip in the tab order.
    auto* after = new QPushButton(QStringLiteral("after"), window.get());
    window->layout()->addWidget(after);
    after->show();
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(2, Part::Gain);
    QTest::keyClick(strip, Qt::Key_4);
    ASSERT_TRUE(strip->isEditing());
    QTest::keyClick(strip->editor()->field(), Qt::Key_Tab);
    testsupport::drainEvents();
    EXPECT_EQ(band(2).gain, 4.0);
    EXPECT_FALSE(strip->isEditing());
    // One Tab both stores the 4 and leaves: coming back to the strip first would need a second
    // press.
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(BandStripTest, TheNumberAndTheTypeButtonsSayWhatTheyDo) {
    // Band index 2 is named "Band 3" in the tip. The dB scale has no tip, so its text must be
    // empty.
    const std::vector<std::pair<Part, QString>> tips{{Part::Number, QStringLiteral("Band 3: select it on the graph")},
                                                     {Part::Peaking, QStringLiteral("Peaking filter (P)")},
                                                     {Part::LowShelf, QStringLiteral("Low shelf filter (LS)")},
                                                     {Part::HighShelf, QStringLiteral("High shelf filter (HS)")},
                                                     {Part::Scale, QString()}};
    for (const auto& [part, tip] : tips)
        EXPECT_EQ(strip->toolTipAt(strip->partRect(2, part).center()), tip) << static_cast<int>(part);
}

// Screen readers see 31 columns with their parts and values.
TEST_F(BandStripTest, TheAccessibleStripHas31NamedColumnsWithLiveValues) {
    // Qt owns the interface it returns, so nothing here deletes it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(strip);
    ASSERT_NE(accessible, nullptr);
    ASSERT_EQ(accessible->childCount(), 31);
    const std::vector<QString> partNames{"Type", "Gain", "Freq", "Q"};
    for (int i = 0; i < 31; ++i) {
        QAccessibleInterface* column = accessible->child(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->text(QAccessible::Name), QStringLiteral("Band %1").arg(i + 1));
        EXPECT_EQ(column->role(), QAccessible::Grouping);
        EXPECT_EQ(column->parent(), accessible);
        // indexOfChild has to be the inverse of child, since assistive tools walk the tree both
        // ways.
        EXPECT_EQ(accessible->indexOfChild(column), i);
        ASSERT_EQ(column->childCount(), 4);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(column->child(p)->text(QAccessible::Name), partNames[p]) << i;
        // With columns 0 to 5 shown, the other 25 are still in the tree and are marked invisible,
        // not left out.
        EXPECT_EQ(column->state().invisible, i > 5) << i;
    }
    // Children follow the order of partNames, so this is the Gain of band 3. The interface is kept
    // across the edits below, which shows that it reads the current value on each call.
    QAccessibleInterface* gain = accessible->child(2)->child(1);
    ASSERT_NE(gain->valueInterface(), nullptr);
    peq().setGain(3.0, 2);
    EXPECT_EQ(gain->valueInterface()->currentValue().toDouble(), 3.0);
    EXPECT_EQ(gain->text(QAccessible::Value), QStringLiteral("3.0dB"));
    // -3.35 is 0.05 from -3.4 and 0.15 from -3.2, so it lands on -3.4.
    gain->valueInterface()->setCurrentValue(-3.35);
    EXPECT_EQ(band(2).gain, -3.4) << "a value from a screen reader lands on the nearest rung";
    // Below the lowest rung, so it is held at the end of the ladder.
    gain->valueInterface()->setCurrentValue(-30.0);
    EXPECT_EQ(band(2).gain, -24.0);
    QAccessibleInterface* freq = accessible->child(2)->child(2);
    freq->valueInterface()->setCurrentValue(1020.0);
    EXPECT_EQ(freq->text(QAccessible::Value), QStringLiteral("1.02kHz"));
    peq().setType(1, 2);
    EXPECT_EQ(accessible->child(2)->child(0)->text(QAccessible::Value), QStringLiteral("Low shelf filter (LS)"));
    // The type is a choice and not a number, so it offers text but no value interface.
    EXPECT_EQ(accessible->child(2)->child(0)->valueInterface(), nullptr);
}

// The roving focus is what a screen reader reads as the strip's focused child; moving it also sends a
// Focus event to the assistive tools when they are listening.
TEST_F(BandStripTest, TheRovingFocusIsTheAccessibleFocus) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(strip);
    strip->setFocus(Qt::TabFocusReason);
    strip->setFocusPart(0, Part::Gain);
    // Column 0, child 1 is the Gain of the first band. The strip reports the part itself as
    // focused, not the column around it.
    EXPECT_EQ(accessible->focusChild(), accessible->child(0)->child(1));
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(accessible->focusChild(), accessible->child(1)->child(1));
    EXPECT_TRUE(accessible->child(1)->child(1)->state().focused);
    // The old part has to give up the state, or two parts would claim the focus at once.
    EXPECT_FALSE(accessible->child(0)->child(1)->state().focused);
    QTest::keyClick(strip, Qt::Key_Down);
    EXPECT_EQ(accessible->focusChild(), accessible->child(1)->child(2));
    // The column gives the same answer when asked directly.
    EXPECT_EQ(accessible->child(1)->focusChild(), accessible->child(1)->child(2));
    // While a field is typed in, the editor is one more child of the strip.
    QTest::keyClick(strip, Qt::Key_Return);
    // The 31 columns keep their places and the editor comes after them, at index 31. It goes away
    // again when Escape closes it.
    ASSERT_EQ(accessible->childCount(), 32);
    EXPECT_EQ(accessible->child(31)->object(), strip->editor());
    QTest::keyClick(strip->editor()->field(), Qt::Key_Escape);
    EXPECT_EQ(accessible->childCount(), 31);
}

// Across window sizes: every text at least 9 px and fitting its box, the dB labels apart from each
// other and from the slider and the number, the slider taller in a taller strip.
struct SizeCase {
    const char* name;
    // The height the design scale is set from: 1080 gives a scale of 1, 540 gives 0.5.
    double windowHeight;
    QSize strip;
};

class BandStripSizes : public BandStripTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BandStripSizes, TextStaysReadableAndApart) {
    const SizeCase& c = GetParam();
    // The new scale and size are set before the rebuild is broadcast, so the widgets lay
    // themselves out from both; the pending events are then handled before anything is measured.
    DesignScale::initializeForHeight(c.windowHeight);
    strip->setFixedSize(c.strip);
    broadcastRebuild(window.get());
    testsupport::drainEvents();
    const double scale = c.windowHeight / 1080.0;
    EXPECT_GE(strip->visibleCount(), 1);
    for (int i = strip->firstVisible(); i <= strip->lastVisible(); ++i) {
        for (Part part : {Part::Number, Part::Peaking, Part::LowShelf, Part::HighShelf, Part::Scale, Part::Gain,
                          Part::Freq, Part::Q}) {
            const QFont font = strip->partFont(part);
            EXPECT_GE(font.pixelSize(), 9) << i;
            const QRect box = strip->partRect(i, part);
            EXPECT_TRUE(strip->rect().contains(box)) << i << " part " << static_cast<int>(part);
            // The scale holds several labels, each with a box of its own, which are checked
            // further down.
            if (part == Part::Scale)
                continue;
            // The number fields are measured with a wide value they may have to show, not with
            // what they hold now, so a text that fits today cannot hide a box too narrow for
            // -24.0dB.
            const QString widest = part == Part::Freq   ? QStringLiteral("20.6kHz")
                                   : part == Part::Gain ? QStringLiteral("-24.0dB")
                                   : part == Part::Q    ? QStringLiteral("128.0")
                                                        : strip->partText(i, part);
            // In a number field the text may take 80% of the box; a button or the number may use
            // the full width. The half pixel below allows for fractional text widths.
            const double room =
                (part == Part::Gain || part == Part::Freq || part == Part::Q) ? box.width() * 0.8 : box.width();
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(widest), room + 0.5)
                << c.name << " band " << i << " part " << static_cast<int>(part);
        }
        // A label that is not shown has an empty rectangle and is left out, so a small strip may
        // drop some of the seven but has to keep at least two.
        std::vector<QRectF> labels;
        for (int k = 0; k < 7; ++k)
            if (!strip->scaleLabelRect(i, k).isEmpty())
                labels.push_back(strip->scaleLabelRect(i, k));
        EXPECT_GE(labels.size(), 2u) << "at least the ends of the scale are labelled";
        for (std::size_t a = 0; a < labels.size(); ++a) {
            EXPECT_GE(labels[a].top(), 0.0);
            EXPECT_FALSE(labels[a].intersects(QRectF(strip->partRect(i, Part::Slider))))
                << c.name << " label " << a << " touches the slider";
            EXPECT_FALSE(labels[a].intersects(QRectF(strip->partRect(i, Part::Number))));
            EXPECT_LE(labels[a].bottom(), strip->partRect(i, Part::Gain).top());
            if (a > 0) {
                // Labels are collected from the top down, so each has to start at least one pixel
                // below the one before it.
                EXPECT_GE(labels[a].top(), labels[a - 1].bottom() + 1) << c.name << " labels " << a - 1 << ", " << a;
            }
        }
    }
    // The slider takes the height it is given, not only its design length.
    const QRect slider = strip->partRect(strip->firstVisible(), Part::Slider);
    // At 1080 with a strip 400 high this asks for (400 - 72) x 5 / 8 - 2 = 203 px; at 540 with 190
    // it is (190 - 36) x 5 / 8 - 2 = 94.25 px. The 2 px allow for rounding.
    EXPECT_GE(slider.height(), (c.strip.height() - 72 * scale) * 5 / 8 - 2);
    // The scale is shared by the whole process, so it is put back for whatever test runs next.
    DesignScale::initializeForHeight(1080);
}

// Scales from 0.5 to 2 are paired with different strip shapes; Smallest and Narrow share one scale
// but have low and tall strips, so height is tested apart from scale.
INSTANTIATE_TEST_SUITE_P(Sizes, BandStripSizes,
                         ::testing::Values(SizeCase{"Smallest", 540, {330, 190}}, SizeCase{"Hd", 720, {520, 260}},
                                           SizeCase{"FullHd", 1080, {1000, 400}}, SizeCase{"Narrow", 540, {400, 420}},
                                           SizeCase{"Qhd", 1440, {1650, 530}}, SizeCase{"Uhd", 2160, {2500, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dsp_panel::testing
