/*
 * Puts a real band list into a shown window, drives it with mouse, key and wheel events or through
 * the PeqController, and checks the result in scroll offsets, controller state, log lines,
 * reported ranges or grabbed pixels. SetUp builds the window and list afresh for a test, and the
 * controller is the state both sides share. Sizes follow a static design scale; the tests that
 * halve it broadcast a rebuild, measure, and then put it back to 1080.
 */
#include "ui/view/PeqListWidget.h"
#include "tests/ui/view/ControlsFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/view/FreqNumberControlWidget.h"
#include "ui/view/GainNumberControlWidget.h"
#include "ui/view/GainScaleWidget.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/PEQItemWidget.h"
#include "ui/view/PictureSlider.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ThemeHightButton.h"
#include "ui/view/ZOVuveDor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <utility>

namespace dsp_panel::testing {
namespace {

// A window 1360 px wide, so (1360 - 650) / 110 = 6 editors count as shown, holding a 700 px band list:
// 31 editors of 110 px give a maximum offset of 3410 - 700 = 2710.
class BandListTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The spacing and the list's fixed 700 px fill the window exactly (660 + 700 = 1360), so
        // the layout has no slack to hand out and the list keeps the width that the expected
        // offsets rest on.
        layout->addSpacing(660);
        list = new PeqListWidget(
            peq(), [this](int first, int last) { ranges.emplace_back(first, last); }, window.get());
        list->setFixedWidth(700);
        layout->addWidget(list);
        window->resize(1360, 540);
        showAndWait(*window);
        testsupport::drainEvents();
    }

    PeqController& peq() { return controller<PeqController>(); }
    const Peq& band(int index) { return *peq().peqList().at(static_cast<std::size_t>(index)); }

    std::unique_ptr<QWidget> window;
    PeqListWidget* list = nullptr;
    std::vector<std::pair<int, int>> ranges;
};

TEST_F(BandListTest, HoldsThirtyOneEditorsOf110PxAndReportsTheShownRange) {
    ASSERT_EQ(list->maxScrollOffset(), 2710);
    for (int i = 0; i < PeqListWidget::kBandCount; ++i)
        EXPECT_EQ(list->item(i)->numberButton()->text(), QString::number(i + 1));
    EXPECT_EQ(list->item(30)->width(), 110);
    ASSERT_FALSE(ranges.empty());
    // The report includes partly visible editors: 700 px hold six whole ones and 40 px of the
    // seventh, hence 0 to 6.
    EXPECT_EQ(ranges.back(), std::make_pair(0, 6));
    list->scrollBar()->setValue(2710);
    // Offset 2710 falls inside the editor at index 24 (2640 to 2750), so its last 40 px are still
    // in view and it is reported as the first.
    EXPECT_EQ(ranges.back(), std::make_pair(24, 30));
}

TEST_F(BandListTest, PickingBand25ScrollsItsEditorToTheLeftEdge) {
    peq().setSelectIndex(24);
    EXPECT_EQ(list->scrollOffset(), 24 * 110);
    EXPECT_EQ(logCount("showIndex:6"), 1);
    EXPECT_EQ(logCount("offsetIndex:0"), 1);
    EXPECT_EQ(logCount("jumpTo:"), 1);
    // The jump moved the list, which clears the flag.
    EXPECT_EQ(logCount("setIsSelectSelectIndex(false)"), 1);
    EXPECT_FALSE(peq().isSelectSelectIndex());
}

TEST_F(BandListTest, PickingTheLastBandStopsAtTheEnd) {
    peq().setSelectIndex(30);
    EXPECT_EQ(list->scrollOffset(), 2710);
}

TEST_F(BandListTest, PickingAFullyVisibleBandDoesNotScroll) {
    peq().setSelectIndex(5);
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(logCount("jumpTo:"), 0);
    // Nothing scrolled, so the pick is still waiting.
    EXPECT_TRUE(peq().isSelectSelectIndex());
}

TEST_F(BandListTest, TheBandJustPastTheShownOnesScrolls) {
    // Six count as shown (bands 1 to 6); band 7 is partly in view but past them.
    peq().setSelectIndex(6);
    EXPECT_EQ(list->scrollOffset(), 6 * 110);
}

TEST_F(BandListTest, ABandCutOffByMoreThanAFifthDoesNotCountAsShown) {
    // A fifth of 110 px is 22 px. With 30 px hidden the first editor drops out, which leaves index
    // 1 as the first counted and five counted in all, so picking band 0 scrolls back to it.
    list->scrollBar()->setValue(30);
    peq().setSelectIndex(0);
    EXPECT_EQ(logCount("showIndex:5"), 1);
    EXPECT_EQ(logCount("offsetIndex:1"), 1);
    EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(BandListTest, ABandCutOffByLessThanAFifthStillCounts) {
    // 20 px hidden is under the 22 px limit, so picking the band leaves the offset alone instead
    // of lining the editor up at 0.
    list->scrollBar()->setValue(20);
    peq().setSelectIndex(0);
    EXPECT_EQ(list->scrollOffset(), 20);
}

TEST_F(BandListTest, EditsOnTheListDoNotScrollIt) {
    list->scrollBar()->setValue(300);
    // Band 0 ends at 110 px and is wholly out of view at offset 300, so a list that followed edits
    // the way it follows picks would jump to 0 here.
    peq().setGain(3.0, 0);
    EXPECT_EQ(list->scrollOffset(), 300);
}

TEST_F(BandListTest, ArrowsMove50PxAndStopAtTheEnds) {
    QTest::mouseClick(list->leftArrow(), Qt::LeftButton);
    EXPECT_EQ(list->scrollOffset(), 0);
    QTest::mouseClick(list->rightArrow(), Qt::LeftButton);
    EXPECT_EQ(list->scrollOffset(), 50);
    // Closer to the end than one step: 30 - 50 is held at 0, and further down 2690 + 50 is held at
    // 2710.
    list->scrollBar()->setValue(30);
    QTest::mouseClick(list->leftArrow(), Qt::LeftButton);
    EXPECT_EQ(list->scrollOffset(), 0);
    list->scrollBar()->setValue(2690);
    QTest::mouseClick(list->rightArrow(), Qt::LeftButton);
    EXPECT_EQ(list->scrollOffset(), 2710);
    QTest::mouseClick(list->rightArrow(), Qt::LeftButton);
    EXPECT_EQ(list->scrollOffset(), 2710);
}

TEST_F(BandListTest, EditorsFollowTheWindowHeight) {
    ZOVuveDor::initializeForHeight(540);
    broadcastRebuild(window.get());
    // Measured before the scale goes back, because the second rebuild resizes these same widgets.
    const int halfWidth = list->item(0)->width();
    const QSize halfButton = list->item(0)->numberButton()->size();
    ZOVuveDor::initializeForHeight(1080);
    broadcastRebuild(window.get());
    EXPECT_EQ(halfWidth, 55);
    EXPECT_EQ(halfButton, QSize(16, 11));
    EXPECT_EQ(list->item(0)->width(), 110);
}

TEST_F(BandListTest, BandNumberSelectsTheBandAndTurnsDarkRed) {
    QTest::mouseClick(list->item(3)->numberButton(), Qt::LeftButton);
    EXPECT_EQ(peq().selectIndex(), 3);
    EXPECT_EQ(list->item(3)->numberButton()->colour(), QColor(0x9C, 0x00, 0x08));
    EXPECT_EQ(list->item(0)->numberButton()->colour(), QColor(Qt::white));
    // The selected number stays readable: white on a box filled with the colour.
    const QImage selected = list->item(3)->numberButton()->grab().toImage();
    const QPoint middle = selected.rect().center();
    int whiteish = 0;
    // Scans the whole middle column, since a digit's strokes need not cross the centre pixel.
    for (int y = 0; y < selected.height(); ++y)
        whiteish += qGray(selected.pixel(middle.x(), y)) > 200 ? 1 : 0;
    EXPECT_GT(whiteish, 0) << "no white label across the middle of the selected number";
    EXPECT_EQ(selected.pixelColor(3, middle.y()), QColor(0x9C, 0x00, 0x08));
}

// The colour at the button's top-left corner, clear of its label.
QColor backgroundOf(QPushButton* button) {
    return button->grab().toImage().pixelColor(2, 2);
}

TEST_F(BandListTest, TypeButtonsHighlightTheBandTypeAndSetIt) {
    PEQItemWidget* item = list->item(2);
    const QColor red(0xB4, 0x2E, 0x20);
    EXPECT_EQ(backgroundOf(item->typeButton(0)), red);
    EXPECT_NE(backgroundOf(item->typeButton(1)), red);

    // A copy, since band() gives read-only access. Type 3 matches none of the three buttons (0 to
    // 2), so none of them may stay red.
    Peq shelfless = band(2);
    shelfless.type = 3;
    std::vector<Peq> bands;
    // The controller is handed a full list, so the other bands are copied over unchanged and only
    // index 2 differs.
    for (const auto& b : peq().peqList())
        bands.push_back(*b);
    bands[2] = shelfless;
    peq().receive(bands);
    for (int type = 0; type < 3; ++type)
        EXPECT_NE(backgroundOf(item->typeButton(type)), red) << type;

    QTest::mouseClick(item->typeButton(0), Qt::LeftButton);
    EXPECT_EQ(band(2).type, 0);
    EXPECT_EQ(backgroundOf(item->typeButton(0)), red);
    QTest::mouseClick(item->typeButton(2), Qt::LeftButton);
    EXPECT_EQ(band(2).type, 2);
    EXPECT_EQ(backgroundOf(item->typeButton(2)), red);
}

TEST_F(BandListTest, WhileBypassedATypePressOnlyMovesTheSelection) {
    peq().setBypassed(true);
    QTest::mouseClick(list->item(4)->typeButton(2), Qt::LeftButton);
    EXPECT_EQ(peq().selectIndex(), 4);
    EXPECT_EQ(band(4).type, 0);
    EXPECT_EQ(backgroundOf(list->item(4)->typeButton(0)), QColor(0xB4, 0x2E, 0x20));
}

TEST_F(BandListTest, NumberControlsEditTheirBand) {
    PEQItemWidget* item = list->item(7);
    QLineEdit* field = item->freqControl()->field();
    field->setFocus();
    // Selecting the old text makes the typed keys replace it; Return then commits, and the kHz
    // suffix turns 1.02 into 1020.
    field->selectAll();
    QTest::keyClicks(field, "1.02kHz");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(band(7).freq, 1020.0);
    EXPECT_EQ(peq().selectIndex(), 7);
    // A wheel notch over a number control steps it like its arrows.
    wheelNotch(item->gainControl()->field(), true);
    EXPECT_EQ(band(7).gain, 0.2);
    EXPECT_EQ(item->gainControl()->field()->text(), "0.2dB");
}

// `bandGain` is set before `key` is pressed, and `sent` is the gain the controller must hold
// afterwards.
struct SnapCase {
    double bandGain;
    Qt::Key key;
    double sent;
};

class GainSliderSnap : public BandListTest, public ::testing::WithParamInterface<SnapCase> {};

// One arrow press on the focused slider is one 0.2 dB rung (Page Up/Down five), snapped to the ladder
// and kept within -24 ... +12 dB.
TEST_P(GainSliderSnap, OneKeyPressIsOneRung) {
    const SnapCase& c = GetParam();
    peq().setGain(c.bandGain, 0);
    PictureSlider* slider = list->item(0)->gainSlider();
    slider->setFocus();
    QTest::keyClick(slider, c.key);
    EXPECT_EQ(band(0).gain, c.sent);
}

INSTANTIATE_TEST_SUITE_P(Positions, GainSliderSnap,
                         ::testing::Values(SnapCase{3.0, Qt::Key_Up, 3.2}, SnapCase{3.0, Qt::Key_Down, 2.8},
                                           SnapCase{-24.0, Qt::Key_Up, -23.8}, SnapCase{12.0, Qt::Key_Up, 12.0},
                                           SnapCase{-24.0, Qt::Key_Down, -24.0}, SnapCase{0.0, Qt::Key_PageUp, 1.0},
                                           SnapCase{3.1, Qt::Key_Down, 2.8}));  // 2.9, a tie, goes to the lower rung

TEST(GainSnap, TieGoesToTheLowerRung) {
    // Lower means lower in value, not nearer to zero: 3.1 lies between 3.0 and 3.2 and gives 3.0,
    // while -3.1 lies between -3.2 and -3.0 and gives -3.2. Values outside the range are held at
    // its ends.
    EXPECT_EQ(PEQItemWidget::snapGain(3.1), 3.0);
    EXPECT_EQ(PEQItemWidget::snapGain(-3.1), -3.2);
    EXPECT_EQ(PEQItemWidget::snapGain(-30.0), -24.0);
    EXPECT_EQ(PEQItemWidget::snapGain(13.0), 12.0);
}

TEST_F(BandListTest, GainSliderFollowsThePointer) {
    PictureSlider* slider = list->item(1)->gainSlider();
    const QPoint zeroDb = slider->thumbCentreInWidget(24 * PEQItemWidget::kGainPositionsPerDb).toPoint();
    peq().setGain(-6.0, 1);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, zeroDb);
    // toPoint() rounds to a whole pixel, which may land one 0.2 dB rung off; the extra 0.0001
    // absorbs floating-point error.
    EXPECT_NEAR(band(1).gain, 0.0, 0.2001);
    // The slider stands upright with its maximum at the top, so a click on the first pixel row
    // gives 12 dB and one on the last row -24 dB.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, 0));
    EXPECT_EQ(band(1).gain, 12.0);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, slider->height() - 1));
    EXPECT_EQ(band(1).gain, -24.0);
}

TEST_F(BandListTest, WheelOverTheGainSliderStepsAlongItsTrack) {
    // 11.9 is off the ladder and less than a rung from the top, so one notch up gives 12.0 and a
    // further one is held there.
    peq().setGain(11.9, 6);
    MouseWheelDetector* detector = list->item(6)->gainSliderDetector();
    wheelNotch(detector->child(), true);
    EXPECT_EQ(band(6).gain, 12.0);
    wheelNotch(detector->child(), true);
    EXPECT_EQ(band(6).gain, 12.0);
    // The second notch sends its value too, although the gain is already 12.0.
    EXPECT_EQ(logCount("setGain 6 : 12.0"), 2);
    wheelNotch(detector->child(), false);
    EXPECT_EQ(band(6).gain, 11.8);
}

// On the smallest window the text stays at its smallest readable size, so the scale must be given
// the width its widest label ("+12") needs.
TEST_F(BandListTest, TheDbScaleIsWideEnoughForItsLabelsOnTheSmallestWindow) {
    ZOVuveDor::initializeForHeight(540);
    broadcastRebuild(window.get());
    testsupport::drainEvents();
    GainScaleWidget* scale = list->item(0)->gainScale();
    QFont labels = scale->font();
    labels.setPixelSize(textPx(12));
    const int needed = QFontMetrics(labels).horizontalAdvance(QStringLiteral("+12"));
    const int given = scale->width();
    ZOVuveDor::initializeForHeight(1080);
    broadcastRebuild(window.get());
    EXPECT_GE(given, needed);
}

TEST_F(BandListTest, TheDbScaleLabelsSitWhereTheThumbStandsForThem) {
    PEQItemWidget* item = list->item(0);
    PictureSlider* slider = item->gainSlider();
    GainScaleWidget* scale = item->gainScale();
    // Along the turned slider: W its length (up the screen), H its thickness.
    const double length = slider->height();
    const double thickness = slider->width();
    // The track picture takes 0.945 of the slider's thickness and keeps its 136 : 23 shape. It is
    // 20 units long with labels three units apart, so 6 dB is 3 units and the 36 dB range takes
    // 18, leaving one unit at each end.
    const double picture = thickness * 0.945 * (136.0 / 23.0);
    const double unit = picture / 20;
    ASSERT_GT(length, picture);
    const double pictureTop = (length - picture) / 2;
    for (int k = 0; k < 7; ++k) {
        // Scale and slider have separate coordinates, so the label's height is carried over
        // through the window that holds them both.
        const double labelInSlider =
            slider->mapFrom(window.get(), scale->mapTo(window.get(), QPointF(0, scale->labelCentre(k)))).y();
        EXPECT_NEAR(labelInSlider, pictureTop + (1 + 3 * k) * unit, 0.5) << k;
        // and the thumb stands there for 12 - 6k dB
        peq().setGain(12.0 - 6 * k, 0);
        EXPECT_NEAR(slider->thumbCentreInWidget(slider->value()).y(), labelInSlider, 0.5) << k;
    }
}

}  // namespace
}  // namespace dsp_panel::testing
