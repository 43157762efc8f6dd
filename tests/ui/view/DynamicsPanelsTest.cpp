/*
 * Drives the dynamics rows, the panels built from them and the label they use through simulated
 * keys, clicks and wheel notches, then checks what is shown against what is passed on. Row tests
 * need no controller: a probe stands in as the receiver and keeps the passed values in order.
 * Panel tests run on the fixture's registry, so an edit travels from the row to the stage's
 * controller, and a reset travels on to the recorded host calls. Host updates take the opposite
 * way, from controller to field text. Tables of cases hold functions instead of widgets or values,
 * so that these are built or read only while a test runs.
 */
#include "tests/ui/view/ControlsFixture.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/generated/intl/AppLocale.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/FixedText.h"
#include "ui/view/CompressorWidget.h"
#include "ui/view/DrcdreWidget.h"
#include "ui/view/FittedLabel.h"
#include "ui/view/LimiterWidget.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/NumberControlWidget.h"
#include "ui/view/PictureSlider.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/TitleBarEditMapWidget.h"
#include "ui/view/TitleBarEditWidget.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dsp_panel::testing {
namespace {

// The texts come in row order, which the tests rely on: threshold, attack, release, then ratio and
// depth where the stage has them. They include the unit, as in "-60dB" or "16x", so a comparison
// covers the formatting as well as the value.
std::vector<QString> fieldTexts(const DynamicsPanel& panel) {
    std::vector<QString> texts;
    for (TitleBarEditWidget* row : panel.rows())
        texts.push_back(row->numberControl()->field()->text());
    return texts;
}

// Reads the rows afresh at each call and returns copies, so a result taken before a language
// change can still be compared after it.
std::vector<QString> labels(const DynamicsPanel& panel) {
    std::vector<QString> texts;
    for (TitleBarEditWidget* row : panel.rows())
        texts.push_back(row->label()->text());
    return texts;
}

// One row on its own, recording what it passes on.
struct RowProbe {
    // Declared before the row because members are built in order and destroyed in reverse: the
    // list exists before the row gets a callback that writes to it, and outlives the row.
    std::vector<double> passed;
    std::unique_ptr<TitleBarEditWidget> row;

    // A range gives a plain row, which counts in even steps from its minimum; the constructor
    // below takes a ladder and gives a row that moves from rung to rung. The overload is chosen by
    // the type of the first argument alone.
    explicit RowProbe(const TitleBarEditWidget::Range& range, double value)
        : row(std::make_unique<TitleBarEditWidget>("row", range, value, sink())) {}
    RowProbe(std::vector<double> ladder, double value)
        : row(std::make_unique<TitleBarEditMapWidget>(std::move(ladder), "ratio", value, sink())) {}

    // The callback holds this probe's address, so a probe must stay where it was built. Moving one
    // would leave its row writing to the old object, which is why the case table makes probes on
    // the heap.
    TitleBarEditWidget::OnChange sink() {
        return [this](double v) { passed.push_back(v); };
    }
    // The notch goes to the detector's child, the widget under the pointer in real use, so the
    // detector has to catch it there. The event is sent directly and needs no shown window.
    void pan(bool up) { wheelNotch(row->sliderDetector()->child(), up); }
};

TEST(DynamicsRow, DivisionsFollowRangeAndStep) {
    EXPECT_EQ(divisionsOf(-80, -40, 1), 40);
    EXPECT_EQ(divisionsOf(-51, 0, 1), 51);
    EXPECT_EQ(divisionsOf(0.1, 99, 0.1), 989);
    EXPECT_EQ(divisionsOf(2, 32, 1), 30);
    EXPECT_EQ(divisionsOf(-15, 15, 1), 30);
}

// Home already counts as a change, from 35.0 to 0.1, so two values are passed. One stop to the
// right then adds one step: 0.1 + 0.1 = 0.2.
TEST(DynamicsRow, AttackSliderOneStopFromTheLeftIsPointTwo) {
    RowProbe attack(dynamicsRange(dynamics_parameters::kAttack), 35.0);
    showAndWait(*attack.row);
    PictureSlider* slider = attack.row->slider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(attack.passed, (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(attack.row->numberControl()->field()->text(), "0.2ms");
}

// A plain row passes the number it shows: stepped by the field's keys from 0.3 down (0.3 - 0.1 in
// doubles is 0.19999999999999998) or from 0.6 up, panned from 0.35, or moved by the slider's stops, the
// model, the texts sent and the comparisons see 0.2, 0.7, 1.4, and the slider's shown stops.
TEST(DynamicsRow, EveryWayOfChangingAPlainRowPassesTheNumberItShows) {
    struct Way {
        const char* name;
        double start;
        std::function<void(RowProbe&)> act;
        double passed;
    };
    // The inner lambda copies the key, since the outer parameter is gone by the time a case runs.
    // The key event is sent straight to the field, so it needs no focus first.
    const auto key = [](Qt::Key k) {
        return [k](RowProbe& probe) { QTest::keyClick(probe.row->numberControl()->field(), k); };
    };
    // The keys step by 0.1, while a wheel notch steps by a whole 1, hence 0.4 to 1.4. Slider stops
    // count from the minimum: stop 3 is 0.1 + 3 * 0.1 = 0.4.
    const std::vector<Way> ways = {
        {"field_down_from_0.3", 0.3, key(Qt::Key_Down), 0.2},
        {"field_up_from_0.6", 0.6, key(Qt::Key_Up), 0.7},
        {"field_down_from_1.1", 1.1, key(Qt::Key_Down), 1.0},
        {"pan_up_from_0.4", 0.4, [](RowProbe& probe) { probe.pan(true); }, 1.4},
        {"slider_stop_3", 0.1,
         [](RowProbe& probe) {
             probe.row->slider()->setFocus();
             QTest::keyClick(probe.row->slider(), Qt::Key_Home);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(probe.row->slider(), Qt::Key_Right);
         },
         0.4},
    };
    // Each way gets a fresh row, so its start value is not affected by the way before it.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        RowProbe attack(dynamicsRange(dynamics_parameters::kAttack), way.start);
        showAndWait(*attack.row);
        way.act(attack);
        // Stops here when nothing was passed, because back() on an empty vector is undefined.
        ASSERT_FALSE(attack.passed.empty());
        // Only the last value counts, as the slider way passes several on its path. The comparison
        // is exact on purpose: a tolerance would let 0.19999999999999998 pass for 0.2.
        EXPECT_EQ(attack.passed.back(), way.passed);
    }
    // Every slider stop: the value passed is the one its field shows.
    RowProbe attack(dynamicsRange(dynamics_parameters::kAttack), 0.1);
    showAndWait(*attack.row);
    attack.row->slider()->setFocus();
    QTest::keyClick(attack.row->slider(), Qt::Key_Home);
    // Starts at 1 because Home has already put the slider on stop 0; 989 presses then reach 99.
    for (int stop = 1; stop <= 989; ++stop) {
        QTest::keyClick(attack.row->slider(), Qt::Key_Right);
        // The last two characters are the unit "ms" and have to go before the text can be read as
        // a number. An assertion that ends the test keeps one fault from being reported at
        // hundreds of stops.
        ASSERT_EQ(attack.passed.back(), parseDecimal(attack.row->numberControl()->field()->text().chopped(2)))
            << "stop " << stop;
    }
}

// Stop n of this row stands for 2 + n, so a click on the place of stop 10 gives 12, and a click on
// the last pixel gives stop 30, which is 32. The row is given its width before it is shown, and
// the place of the stop is asked for only after that.
TEST(DynamicsRow, SliderStopsFollowThePointer) {
    RowProbe release(dynamicsRange(dynamics_parameters::kRelease), 16.0);
    release.row->resize(600, 40);
    showAndWait(*release.row);
    PictureSlider* slider = release.row->slider();
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, slider->thumbCentreInWidget(10).toPoint());
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 1, slider->height() / 2));
    EXPECT_EQ(release.passed, (std::vector<double>{12.0, 32.0}));
    EXPECT_EQ(release.row->numberControl()->field()->text(), "32x");
}

struct PanCase {
    const char* name;
    // A factory, since a probe owns its row through a unique_ptr and cannot be copied, while the
    // parameter generator copies its cases.
    std::function<std::unique_ptr<RowProbe>()> make;
    std::vector<bool> pans;  // true: up
    std::vector<double> passed;
};

// Has to stand in the namespace of PanCase for the test library to find it; otherwise a failure
// would print the case as raw bytes.
void PrintTo(const PanCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamicsRowPan : public ::testing::TestWithParam<PanCase> {};

// The whole list is compared, so each notch must pass exactly one value, even a notch at the end
// of the range that changes nothing.
TEST_P(DynamicsRowPan, StepsOneAndStaysInRange) {
    const PanCase& c = GetParam();
    auto probe = c.make();
    for (bool up : c.pans)
        probe->pan(up);
    EXPECT_EQ(probe->passed, c.passed);
}

// Steps are taken first and limited afterwards: 98.5 + 1 = 99.5 becomes 99, and a second notch
// passes 99 again. A start below the range is limited before the step, so -90 counts as -80 and
// one notch up gives -79. Ladder rows move by rung: 30 goes up to 100 and 4.0 goes down to 3.6. A
// value that is no rung, such as 3.1, has no neighbours to step to and lands on 1.0 in either
// direction.
INSTANTIATE_TEST_SUITE_P(
    Rows, DynamicsRowPan,
    ::testing::Values(
        PanCase{"attack_top",
                [] { return std::make_unique<RowProbe>(dynamicsRange(dynamics_parameters::kAttack), 98.5); },
                {true, true},
                {99.0, 99.0}},
        PanCase{"attack_step_is_one",
                [] { return std::make_unique<RowProbe>(dynamicsRange(dynamics_parameters::kAttack), 35.0); },
                {false},
                {34.0}},
        PanCase{"drc_threshold_bottom",
                [] { return std::make_unique<RowProbe>(dynamicsRange(dynamics_parameters::kDrcdreThreshold), -80.0); },
                {false},
                {-80.0}},
        PanCase{"threshold_below_range_starts_from_min",
                [] { return std::make_unique<RowProbe>(dynamicsRange(dynamics_parameters::kDrcdreThreshold), -90.0); },
                {true},
                {-79.0}},
        PanCase{"ratio_top",
                [] { return std::make_unique<RowProbe>(PeqPostList::ratio_list(), 30.0); },
                {true, true},
                {100.0, 100.0}},
        PanCase{
            "ratio_down", [] { return std::make_unique<RowProbe>(PeqPostList::ratio_list(), 4.0); }, {false}, {3.6}},
        PanCase{"ratio_off_ladder_up",
                [] { return std::make_unique<RowProbe>(PeqPostList::ratio_list(), 3.1); },
                {true},
                {1.0}},
        PanCase{"ratio_off_ladder_down",
                [] { return std::make_unique<RowProbe>(PeqPostList::ratio_list(), 3.1); },
                {false},
                {1.0}}),
    [](const ::testing::TestParamInfo<PanCase>& info) { return std::string(info.param.name); });

// The slider counts steps from the minimum, so -80 is position 0 and the upper limit -40 is
// position 40. The limits hold for the value given at construction and for one set later.
TEST(DynamicsRow, ValueOutsideTheRangeIsShownClamped) {
    RowProbe threshold(dynamicsRange(dynamics_parameters::kDrcdreThreshold), -90.0);
    EXPECT_EQ(threshold.row->value(), -80.0);
    EXPECT_EQ(threshold.row->slider()->value(), 0);
    EXPECT_EQ(threshold.row->numberControl()->field()->text(), "-80dB");
    threshold.row->setValue(-20.0);
    EXPECT_EQ(threshold.row->slider()->value(), 40);
    EXPECT_EQ(threshold.row->numberControl()->field()->text(), "-40dB");
}

TEST(DynamicsRow, RatioSliderWorksOnRungs) {
    RowProbe ratio(PeqPostList::ratio_list(), 4.0);
    showAndWait(*ratio.row);
    PictureSlider* slider = ratio.row->slider();
    EXPECT_EQ(slider->maximum(), 40);
    EXPECT_EQ(slider->value(), 10);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(ratio.passed, (std::vector<double>{100.0}));
    EXPECT_EQ(ratio.row->numberControl()->field()->text(), "100.0");
}

// Typing is the one way in which the passed and the shown number may differ: 45.37 is passed as
// typed, while the field rounds it to one decimal, 45.4. Selecting everything first makes the
// typed text replace "35.0ms" instead of joining it.
TEST(DynamicsRow, TypedAttackIsClampedButNotSnapped) {
    RowProbe attack(dynamicsRange(dynamics_parameters::kAttack), 35.0);
    showAndWait(*attack.row);
    QLineEdit* field = attack.row->numberControl()->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "45.37");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(attack.passed, (std::vector<double>{45.37}));
    EXPECT_EQ(field->text(), "45.4ms");
}

class DynamicsPanelTest : public ControlsFixture {};

TEST_F(DynamicsPanelTest, DrcdrePanelShowsAndEditsItsStage) {
    auto& drcdre = controller<DrcdreController>();
    DrcdreWidget panel(drcdre, [&drcdre] { drcdre.reset(); });
    EXPECT_EQ(labels(panel),
              (std::vector<QString>{"DRCDRE THR", "DRCDRE Attack", "DRCDRE Release", "DRCDRE Ratio", "DRCDRE Depth"}));
    EXPECT_EQ(fieldTexts(panel), (std::vector<QString>{"-60dB", "35.0ms", "16x", "4.0", "0dB"}));

    // Both the threshold and the other values arrive from the controller after the panel was
    // built, so the rows have to follow it. Only the threshold lies outside its range.
    drcdre.updateDrcdre({.attack = 12.5, .release = 4, .threshold = -90, .ratio = 30, .depth = -3});
    EXPECT_EQ(fieldTexts(panel), (std::vector<QString>{"-80dB", "12.5ms", "4x", "30.0", "-3dB"}));
    // The next step starts from the clamped value.
    QTest::mouseClick(panel.rows()[0]->numberControl()->upButton(), Qt::LeftButton);
    EXPECT_EQ(drcdre.record().threshold, -79.0);

    // Row 3 is the ratio. The rung above 30 is 100, so the notch jumps by 70 where a plain row
    // would move by 1.
    wheelNotch(panel.rows()[3]->sliderDetector()->child(), true);
    EXPECT_EQ(drcdre.record().ratio, 100.0);
    EXPECT_EQ(panel.rows()[3]->numberControl()->field()->text(), "100.0");
}

// The panel's fields take the keys of every number field; what they step reaches the stage's controller.
TEST_F(DynamicsPanelTest, FieldKeysStepTheStage) {
    auto& drcdre = controller<DrcdreController>();
    DrcdreWidget panel(drcdre, {});
    showAndWait(panel);
    // Start: threshold -60 dB, attack 35.0 ms, release 16x, ratio 4.0, depth 0 dB.
    const struct {
        const char* name;
        int row;
        Qt::Key key;
        // Read through a function because the record has to be looked up after the key press, not
        // when the table is built.
        std::function<double()> stored;
        double expected;
        QString shown;
    } cases[] = {
        {"threshold Up", 0, Qt::Key_Up, [&] { return drcdre.record().threshold; }, -59.0, "-59dB"},
        {"threshold PageDown", 0, Qt::Key_PageDown, [&] { return drcdre.record().threshold; }, -69.0, "-69dB"},
        {"threshold Home", 0, Qt::Key_Home, [&] { return drcdre.record().threshold; }, -80.0, "-80dB"},
        {"attack End", 1, Qt::Key_End, [&] { return drcdre.record().attack; }, 99.0, "99.0ms"},
        {"attack Down", 1, Qt::Key_Down, [&] { return drcdre.record().attack; }, 98.9, "98.9ms"},
        {"release PageUp", 2, Qt::Key_PageUp, [&] { return drcdre.record().release; }, 26.0, "26x"},
        {"ratio Up one rung", 3, Qt::Key_Up, [&] { return drcdre.record().ratio; }, 4.4, "4.4"},
        {"ratio PageUp ten rungs", 3, Qt::Key_PageUp, [&] { return drcdre.record().ratio; }, 8.4, "8.4"},
        {"depth End", 4, Qt::Key_End, [&] { return drcdre.record().depth; }, 15.0, "15dB"},
    };
    // All cases share one panel and each starts where the one before it ended, so their order
    // matters: the threshold goes -60, -59, -69, -80 and the ratio 4.0, 4.4, 8.4. A page key moves
    // ten steps or ten rungs.
    for (const auto& c : cases) {
        QLineEdit* field = panel.rows()[c.row]->numberControl()->field();
        field->setFocus();
        QTest::keyClick(field, c.key);
        EXPECT_DOUBLE_EQ(c.stored(), c.expected) << c.name;
        EXPECT_EQ(field->text(), c.shown) << c.name;
    }
}

TEST(FittedLabelTest, ShrinksALongNameThenCutsItAndNeverAsksForMoreThanItsShare) {
    FittedLabel label(QStringLiteral("DRCDRE Release"));
    label.setPixelSize(18);
    showAndWait(label);
    QFont natural = label.font();
    natural.setPixelSize(18);
    // The yardstick for the cases: the width the text takes at the full 18 pixels, measured apart
    // from the label's own fitting.
    const double full = QFontMetricsF(natural).horizontalAdvance(label.text());
    EXPECT_EQ(label.minimumSizeHint().width(), 0) << "a layout may give it less than the text would like";

    const struct {
        const char* name;
        double room;  // as a share of the text's natural width
        bool shrunk;
        bool cut;
    } cases[] = {
        {"room to spare", 1.5, false, false},
        {"a little short: drawn smaller", 0.9, true, false},
        {"far too short: cut, with the whole name as tooltip", 0.4, true, true},
    };
    // At 0.9 of the width a size near 16 fits, since 16 / 18 is about 0.89. At 0.4 even the
    // smallest size is too wide, so the text is cut as well. That smallest size is 14, three
    // quarters of 18 (13.5) rounded up.
    for (const auto& c : cases) {
        label.resize(static_cast<int>(full * c.room), 30);
        const double shown = QFontMetricsF(label.shownFont()).horizontalAdvance(label.shownText());
        EXPECT_LE(shown, label.width() + 0.5) << c.name;
        EXPECT_EQ(label.shownFont().pixelSize() < 18, c.shrunk) << c.name;
        EXPECT_GE(label.shownFont().pixelSize(), 14) << c.name << ": never below three quarters";
        EXPECT_EQ(label.shownText() != label.text(), c.cut) << c.name;
        // The tooltip has to be emptied again when the text fits, or a label that was once cut
        // would go on showing it.
        EXPECT_EQ(label.toolTip(), c.cut ? label.text() : QString()) << c.name;
    }
}

// The size drawn is the largest that fits, as trying every size downwards from the natural one finds it,
// at every width from far too short to room to spare.
TEST(FittedLabelTest, DrawsTheLargestSizeThatFitsAtEveryWidth) {
    FittedLabel label(QStringLiteral("Compressor Threshold"));
    label.setPixelSize(24);
    showAndWait(label);
    // Rounded up so that the size stays at or above the allowed share; three quarters of 24 is 18.
    const int smallest = static_cast<int>(std::ceil(24 * FittedLabel::kSmallestShare));
    const auto advanceAt = [&](int size) {
        QFont font = label.font();
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(label.text());
    };
    const double natural = advanceAt(24);
    for (int width = static_cast<int>(natural * 0.5); width <= static_cast<int>(natural * 1.1); ++width) {
        label.resize(width, 40);
        int expected = 24;
        // The search ends at the smallest size even if the text is still too wide there. At those
        // widths the expected size is 18 and the label cuts the text instead.
        while (expected > smallest && advanceAt(expected) > width)
            --expected;
        EXPECT_EQ(label.shownFont().pixelSize(), expected) << "at " << width << " px";
    }
}

// A label keeps the widths it measured: a new text, font or size is measured afresh, in the size hint and in
// the fit, and a change back finds the first widths again.
TEST(FittedLabelTest, MeasuresAgainWhenItsTextFontOrSizeChanges) {
    FittedLabel label(QStringLiteral("Ratio"));
    int pixels = 18;
    label.setPixelSize(pixels);
    showAndWait(label);
    label.resize(150, 40);
    // Takes the label's current font and text at each call, so the same helper gives the right
    // widths after every change below.
    const auto advanceAt = [&](int size) {
        QFont font = label.font();
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(label.text());
    };
    // Both fonts are copied before any case runs; the last case needs the plain one to undo the
    // bold.
    QFont bold = label.font();
    bold.setBold(true);
    const QFont plain = label.font();
    // The changes add up: the third case measures the longer text in bold at 24 pixels, and the
    // last one undoes all three. Assigning to pixels inside the call keeps the expected size in
    // step with the label's.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a longer text", [&] { label.setText(QStringLiteral("Limiter Release")); }},
        {"a bold font", [&] { label.setFont(bold); }},
        {"a larger size", [&] { label.setPixelSize(pixels = 24); }},
        {"back to the first",
         [&] {
             label.setPixelSize(pixels = 18);
             label.setFont(plain);
             label.setText(QStringLiteral("Ratio"));
         }},
    };
    for (const auto& c : cases) {
        c.change();
        // The hint asks for the width at the natural size, not at the shrunken one, rounded up so
        // that the text fits without loss.
        EXPECT_EQ(label.sizeHint().width(), static_cast<int>(std::ceil(advanceAt(pixels)))) << c.name;
        const int smallest = static_cast<int>(std::ceil(pixels * FittedLabel::kSmallestShare));
        int expected = pixels;
        while (expected > smallest && advanceAt(expected) > label.width())
            --expected;
        EXPECT_EQ(label.shownFont().pixelSize(), expected) << c.name;
        EXPECT_EQ(label.shownText() == label.text(), advanceAt(expected) <= label.width()) << c.name;
    }
}

struct ResetCase {
    const char* name;
    // Takes the registry because the controllers exist only after the fixture's SetUp, later than
    // the table of cases.
    std::function<std::unique_ptr<DynamicsPanel>(ControllerRegistry&)> make;
    // Moves the stage away from its reset values first. The DRCDRE panel, for one, starts out with
    // the very texts it shows after a reset, so without this step an idle reset button would go
    // unnoticed.
    std::function<void(ControllerRegistry&)> hostUpdate;
    std::vector<QString> shownAfterReset;
    std::string method;
    std::vector<std::string> sent;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the parameter interface, since ControlsFixture already derives from the test base
// class and TestWithParam would bring in a second one.
class PanelReset : public ControlsFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(PanelReset, GoesThroughTheSettersAndShowsTheResetValues) {
    const ResetCase& c = GetParam();
    std::unique_ptr<DynamicsPanel> panel = c.make(registry);
    c.hostUpdate(registry);
    // The texts are checked before the timers move, so the panel must show the reset values at
    // once and not wait for the sending.
    QTest::mouseClick(panel->resetButton(), Qt::LeftButton);
    EXPECT_EQ(fieldTexts(*panel), c.shownAfterReset);
    // The host's timers stand still until told to run, and calls that wait on them are recorded
    // only after this.
    host.runUntil(400);
    std::vector<std::string> sent;
    for (const auto& call : host.callsOf(c.method))
        sent.push_back(call.argument);
    // An exact match of the list also shows that the values from the host update are not sent
    // back, and that each setter sends once.
    EXPECT_EQ(sent, c.sent);
}

// The sent order is attack, release, threshold, then ratio and depth, whereas the shown texts
// start with the threshold because they follow the rows.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelReset,
    ::testing::Values(ResetCase{"limiter",
                                [](ControllerRegistry& r) {
                                    // Capturing this local reference is sound: the lambda refers
                                    // to the controller itself, which lives in the fixture's
                                    // registry and outlasts the panel.
                                    auto& c = r.get<LimiterController>();
                                    return std::make_unique<LimiterWidget>(c, [&c] { c.reset(); });
                                },
                                [](ControllerRegistry& r) {
                                    r.get<LimiterController>().updateLimiter(
                                        {.attack = 10, .release = 20, .threshold = -20});
                                },
                                {"-1dB", "35.0ms", "16x"},
                                "update/limiter",
                                {R"({"type":"attack","value":35.0})", R"({"type":"release","value":16.0})",
                                 R"({"type":"threshold","value":-1.0})"}},
                      ResetCase{"compressor",
                                [](ControllerRegistry& r) {
                                    auto& c = r.get<CompressorController>();
                                    return std::make_unique<CompressorWidget>(c, [&c] { c.reset(); });
                                },
                                [](ControllerRegistry& r) {
                                    r.get<CompressorController>().updateCompressor(
                                        {.attack = 10, .release = 20, .threshold = -20, .ratio = 8});
                                },
                                {"0dB", "35.0ms", "16x", "1.0"},
                                "update/compressor",
                                {R"({"type":"attack","value":35.0})", R"({"type":"release","value":16.0})",
                                 R"({"type":"threshold","value":0.0})", R"({"type":"ratio","value":1.0})"}},
                      ResetCase{"drcdre",
                                [](ControllerRegistry& r) {
                                    auto& c = r.get<DrcdreController>();
                                    return std::make_unique<DrcdreWidget>(c, [&c] { c.reset(); });
                                },
                                [](ControllerRegistry& r) {
                                    r.get<DrcdreController>().updateDrcdre(
                                        {.attack = 10, .release = 20, .threshold = -50, .ratio = 8, .depth = 5});
                                },
                                {"-60dB", "35.0ms", "16x", "4.0", "0dB"},
                                "update/drcdre",
                                {R"({"type":"attack","value":35.0})", R"({"type":"release","value":16.0})",
                                 R"({"type":"threshold","value":-60.0})", R"({"type":"ratio","value":4.0})",
                                 R"({"type":"depth","value":0.0})"}}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// The loaded language is shared by the whole program, so English is put back before anything is
// compared, and later tests find the labels they expect. Each load needs its own broadcast to
// reach the panel that already exists.
TEST_F(DynamicsPanelTest, LabelsFollowTheLanguage) {
    auto& compressor = controller<CompressorController>();
    CompressorWidget panel(compressor, {});
    S::load(AppLocale::fromTag(QStringLiteral("zh-CN")));
    broadcastRebuild(&panel);
    const std::vector<QString> chinese = labels(panel);
    S::load(AppLocale::fromTag(QStringLiteral("en")));
    broadcastRebuild(&panel);
    EXPECT_EQ(chinese, (std::vector<QString>{QString::fromUtf8("压缩器启动电平"), QString::fromUtf8("压缩器启动时间"),
                                             QString::fromUtf8("压缩器恢复时间"), QString::fromUtf8("压缩器比例")}));
    EXPECT_EQ(labels(panel), (std::vector<QString>{"Comp THR", "Comp Attack", "Comp Release", "Comp Ratio"}));
}

TEST_F(DynamicsPanelTest, SlidersTakeTheControllersPictures) {
    auto& limiter = controller<LimiterController>();
    LimiterWidget panel(limiter, {});
    // The pictures arrive some time after the panel is built, so the test waits for the track
    // image. Draining the events afterwards lets the panel take over what has come in.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !limiter.trackImage().isNull(); }));
    testsupport::drainEvents();
    EXPECT_FALSE(panel.rows()[0]->slider()->thumbShape().sizeIn(QSizeF(200, 40)).isEmpty());
}

// Holding a slider's thumb draws a halo around it, so the press shows before anything moves.
TEST_F(DynamicsPanelTest, AHeldSliderShowsItsPress) {
    auto& limiter = controller<LimiterController>();
    LimiterWidget panel(limiter, {});
    panel.resize(400, 300);
    showAndWait(panel);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !limiter.trackImage().isNull(); }));
    testsupport::drainEvents();
    PictureSlider* slider = panel.rows()[0]->slider();
    // Asked for only once the panel has its size and the pictures are in, since the press has to
    // land on the thumb as it is then drawn.
    const QPoint thumb = slider->thumbCentreInWidget(slider->sliderPosition()).toPoint();

    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
    // Makes sure that the press took hold of the thumb; a press that missed would make the
    // comparison of the images meaningless.
    ASSERT_TRUE(slider->isSliderDown());
    const QImage held = slider->grab().toImage();
    // Released at the point of the press, so the thumb does not move and the two images differ by
    // the pressed look, not by a new position.
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, thumb);
    ASSERT_FALSE(slider->isSliderDown());
    const QImage released = slider->grab().toImage();
    EXPECT_NE(held, released);
}

}  // namespace
}  // namespace dsp_panel::testing
