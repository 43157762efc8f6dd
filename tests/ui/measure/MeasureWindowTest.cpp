// The Measure window on the whole panel with a fake audio server (a synthetic room): the level check's
// meter and its refusal of a clipping level, positions measured, drawn and dropped, the range presets, the
// correction's legend, Apply as one step of the history, Undo, and Cancel in the middle of a sweep.
#include "ui/measure/MeasureWindow.h"

#include "tests/support/EventLoop.h"
#include "tests/ui/measure/FakeAudio.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/measure/LevelMeter.h"
#include "ui/measure/MeasureGraph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace dsp_panel::measure_window {
namespace {

using z83::measure::Biquad;
constexpr auto kJobTimeout = std::chrono::seconds(60);

class MeasureWindowTest : public dsp_panel::testing::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ASSERT_TRUE(library.isValid());
        room = std::make_shared<testing::FakeRoom>();
        room->sections = {Biquad::peaking(48000, 60, 8, 4), Biquad::peaking(48000, 180, -6, 3),
                          Biquad::peaking(48000, 2500, 3, 2)};
        room->noiseRms = 1e-5;
        MeasurePrompts prompts{[](QWidget*, const QString&, const QString&) { return QString(); }};
        window = new MeasureWindow(
            registry, [shared = room] { return std::make_unique<testing::FakeAudio>(shared); }, prompts, library.path(),
            app.get());
        window->show();
        ASSERT_TRUE(waitIdle());
        window->lengthBox()->setCurrentIndex(0);  // quick sweeps
    }

    void TearDown() override {
        delete window;
        PanelFixture::TearDown();
    }

    bool waitIdle() {
        return testsupport::processEventsUntil([this] { return !window->session().busy(); }, kJobTimeout);
    }
    void click(QPushButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void checkLevel(double gain) {
        room->gain = gain;
        click(window->checkLevelButton());
        ASSERT_TRUE(waitIdle());
    }
    void measurePosition() {
        click(window->measureButton());
        ASSERT_TRUE(waitIdle());
        // The correction follows the new position.
        ASSERT_TRUE(waitIdle());
    }
    void showTab(int index) {
        QTest::mouseClick(window->viewTabs(), Qt::LeftButton, {}, window->viewTabs()->tabRect(index).center());
    }

    QTemporaryDir library;
    std::shared_ptr<testing::FakeRoom> room;
    MeasureWindow* window = nullptr;
};

TEST_F(MeasureWindowTest, OffersTheNodesByNameWithTheDefaultsChosen) {
    EXPECT_EQ(window->outputBox()->count(), 2);
    EXPECT_EQ(window->outputBox()->currentText(), "Test speaker");
    EXPECT_EQ(window->outputBox()->currentData().toString(), "test-speaker");
    EXPECT_EQ(window->inputBox()->currentText(), "Test microphone");
    EXPECT_FALSE(window->measureButton()->isEnabled()) << "no level checked yet";
}

struct MeterCase {
    const char* name;
    double gain;
    LevelBand band;
    bool measureOffered;
    bool insistOffered;  // "Measure even so"
};

class LevelMeterBandsTest : public MeasureWindowTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(LevelMeterBandsTest, TheMeterLightsTheBandAndMeasuringFollowsIt) {
    const MeterCase& c = GetParam();
    checkLevel(c.gain);
    ASSERT_TRUE(window->meter()->reading());
    EXPECT_EQ(window->meter()->reading()->band, c.band);
    EXPECT_EQ(window->meter()->bandNames(), (QStringList{"too quiet", "good", "too loud"}));
    EXPECT_EQ(window->measureButton()->isEnabled(), c.measureOffered);
    EXPECT_EQ(window->insistBox()->isEnabled(), c.insistOffered);
    EXPECT_FALSE(window->levelText()->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Gains, LevelMeterBandsTest,
                         ::testing::Values(MeterCase{"Good", 0.25, LevelBand::good, true, false},
                                           MeterCase{"TooQuiet", 0.004, LevelBand::tooQuiet, false, true},
                                           MeterCase{"Clipped", 4.0, LevelBand::tooLoud, false, false}),
                         [](const ::testing::TestParamInfo<MeterCase>& info) { return info.param.name; });

TEST_F(MeasureWindowTest, TooQuietMeasuresOnlyWhenTheUserInsists) {
    checkLevel(0.004);
    EXPECT_TRUE(window->levelText()->text().contains("raise the volume"));
    QTest::mouseClick(window->insistBox(), Qt::LeftButton);
    EXPECT_TRUE(window->measureButton()->isEnabled());
}

TEST_F(MeasureWindowTest, ClippedIsRefusedEvenWhenTheUserInsists) {
    checkLevel(4.0);
    ASSERT_TRUE(window->meter()->reading()->clipped);
    EXPECT_TRUE(window->levelText()->text().contains("clips"));
    window->insistBox()->setChecked(true);
    EXPECT_FALSE(window->measureButton()->isEnabled());
    const int calls = room->calls();
    QTest::mouseClick(window->measureButton(), Qt::LeftButton);
    EXPECT_FALSE(window->session().busy());
    EXPECT_EQ(room->calls(), calls) << "nothing was played";
    // Another level makes the check stale: it must be made again.
    window->levelBox()->setValue(-20);
    EXPECT_FALSE(window->meter()->reading());
}

TEST_F(MeasureWindowTest, PositionsAreDrawnAveragedSavedAndDropped) {
    checkLevel(0.25);
    measurePosition();
    room->gain = 0.2;
    measurePosition();
    ASSERT_EQ(window->positionCount(), 2);
    EXPECT_EQ(window->positionList()->count(), 2);
    EXPECT_EQ(window->graph()->legendNames(), (QStringList{"Position 1", "Position 2", "Average"}));
    // Each position's noise floor is drawn beside it; the average is the thickest.
    ASSERT_EQ(window->graph()->curves().size(), 5U);
    EXPECT_GT(window->graph()->curves().back().width, window->graph()->curves().front().width);
    ASSERT_EQ(window->savedFiles().size(), 2);
    for (const QString& path : window->savedFiles()) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).dir().dirName(), "Measurements");
        EXPECT_TRUE(QFileInfo(path).fileName().contains("Test speaker"));
    }

    window->positionList()->setCurrentRow(0);
    click(window->dropButton());
    EXPECT_EQ(window->positionCount(), 1);
    EXPECT_EQ(window->graph()->legendNames(), (QStringList{"Position 1"}));
    ASSERT_TRUE(waitIdle());

    window->positionList()->setCurrentRow(0);
    click(window->againButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->positionCount(), 1) << "measured again in its place";
}

TEST_F(MeasureWindowTest, RangePresetsSetBothFrequenciesAndATypedOneIsCustom) {
    EXPECT_EQ(window->rangePresetBox()->currentText(), "Speakers in a room");
    EXPECT_EQ(window->rangeLowBox()->value(), 20);
    EXPECT_EQ(window->rangeHighBox()->value(), 500);
    window->rangePresetBox()->setFocus();
    QTest::keyClick(window->rangePresetBox(), Qt::Key_Down);
    EXPECT_EQ(window->rangePresetBox()->currentText(), "Headphones / near field");
    EXPECT_EQ(window->rangeLowBox()->value(), 20);
    EXPECT_EQ(window->rangeHighBox()->value(), 16000);

    window->rangeHighBox()->setFocus();
    window->rangeHighBox()->selectAll();
    QTest::keyClicks(window->rangeHighBox(), "8000");
    QTest::keyClick(window->rangeHighBox(), Qt::Key_Return);
    EXPECT_EQ(window->rangeHighBox()->value(), 8000);
    EXPECT_EQ(window->rangePresetBox()->currentText(), "Custom");
}

TEST_F(MeasureWindowTest, TheCorrectionNamesItsFourCurvesAndApplyIsOneUndoStep) {
    checkLevel(0.25);
    measurePosition();
    ASSERT_TRUE(window->preview());
    showTab(1);
    EXPECT_EQ(window->graph()->legendNames(), (QStringList{"Measured", "Target", "After correction", "EQ curve"}));
    EXPECT_TRUE(window->summary()->text().contains("Error in the range"));
    EXPECT_LT(window->preview()->after.rmsDb, window->preview()->before.rmsDb);

    auto& history = registry.get<EditHistory>();
    const auto before = controller<PeqController>().bands();
    const int steps = history.count();
    click(window->applyButton());
    EXPECT_EQ(controller<PeqController>().bands(), window->preview()->bands);
    EXPECT_EQ(history.count(), steps + 1);
    EXPECT_EQ(history.undoLabel().kind, EditLabel::Kind::correction);
    EXPECT_TRUE(window->verifyButton()->isEnabled());

    click(window->undoButton());
    EXPECT_EQ(controller<PeqController>().bands(), before);
    EXPECT_FALSE(window->verifyButton()->isEnabled()) << "nothing applied to verify";
}

TEST_F(MeasureWindowTest, CancelInTheMiddleOfASweepLeavesNothingApplied) {
    checkLevel(0.25);
    const auto before = controller<PeqController>().bands();
    const int steps = registry.get<EditHistory>().count();
    room->holdSweeps(true);
    const int calls = room->calls();
    click(window->measureButton());
    ASSERT_TRUE(room->waitForCalls(calls + 1));
    EXPECT_TRUE(window->cancelButton()->isEnabled());
    EXPECT_FALSE(window->measureButton()->isEnabled()) << "one sweep at a time";
    // The window answers while the sweep runs.
    showTab(1);
    EXPECT_EQ(window->viewTabs()->currentIndex(), 1);
    click(window->cancelButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->status()->text(), "Cancelled: nothing was changed.");
    EXPECT_EQ(window->positionCount(), 0);
    EXPECT_FALSE(window->preview());
    EXPECT_FALSE(window->applyButton()->isEnabled());
    EXPECT_EQ(controller<PeqController>().bands(), before);
    EXPECT_EQ(registry.get<EditHistory>().count(), steps);
    EXPECT_TRUE(window->savedFiles().isEmpty());
}

// The toolkit's controls follow the design's scale as the text does: the window at 3840 x 2160 is the one at
// 1920 x 1080 twice as big, what the style puts around each control's text with it, and the layout's margins.
TEST_F(MeasureWindowTest, ControlsGrowWithTheScaleNotOnlyTheirText) {
    const std::vector<std::pair<const char*, QWidget*>> controls{
        {"button", window->applyButton()},  {"spin box", window->levelBox()},
        {"combo box", window->lengthBox()}, {"check box", window->cutOnlyBox()},
        {"tab bar", window->viewTabs()},    {"range's spin box", window->rangeLowBox()},
    };
    struct Look {
        int text = 0;
        int margin = 0;
        std::vector<QSize> sizes;
    };
    const auto lookAt = [&](int width, int height) {
        app->resize(width, height);
        testsupport::drainEvents();
        Look look{window->font().pixelSize(), window->layout()->contentsMargins().left(), {}};
        for (const auto& [name, control] : controls)
            look.sizes.push_back(control->sizeHint());
        return look;
    };
    const Look design = lookAt(1920, 1080);
    const Look doubled = lookAt(3840, 2160);
    app->resize(1920, 1080);
    testsupport::drainEvents();

    ASSERT_EQ(doubled.text, 2 * design.text);
    EXPECT_NEAR(doubled.margin, 2 * design.margin, 1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].first);
        const QSize small = design.sizes[i];
        const QSize large = doubled.sizes[i];
        // Within a few pixels of twice the size: the letters' widths do not scale exactly.
        EXPECT_NEAR(large.height(), 2 * small.height(), 3);
        EXPECT_NEAR(large.width(), 2 * small.width(), 0.1 * small.width());
        // Not only the text grew: so did what surrounds it.
        EXPECT_GE(large.height() - doubled.text, 2 * (small.height() - design.text) - 3);
    }
}

// On a 960 x 540 screen the whole window fits, and the setup's column with its buttons needs no scrolling.
TEST_F(MeasureWindowTest, OnTheSmallestScreenNothingIsCutOff) {
    checkLevel(0.25);  // the reading and its advice take lines of their own
    app->resize(960, 540);
    testsupport::drainEvents();
    window->resize(960, 540);
    testsupport::drainEvents();
    EXPECT_LE(window->minimumSizeHint().width(), 960);
    EXPECT_LE(window->minimumSizeHint().height(), 540);
    auto* setup = window->findChild<QScrollArea*>("measureSetup");
    ASSERT_TRUE(setup);
    EXPECT_FALSE(setup->verticalScrollBar()->isVisible());
    for (QWidget* control : std::initializer_list<QWidget*>{window->dropButton(), window->measureButton(),
                                                            window->undoButton(), window->cutOnlyBox()}) {
        const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window->rect().contains(shown)) << control->objectName().toStdString();
    }
    app->resize(1920, 1080);
    testsupport::drainEvents();
}

// A failure of the audio server reads in the panel's language, with the names the server gave.
TEST_F(MeasureWindowTest, TheServersFailureReadsInChinese) {
    hostSendsLocale(std::int64_t{1});
    room->speakerGone = true;
    click(window->checkLevelButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->status()->text(),
              QString::fromUtf8(
                  "测量失败：音频服务器没有输出“test-speaker”；可用的输出有：\"other-output\" (Other speaker)"));
    EXPECT_FALSE(window->meter()->reading());
    hostSendsLocale(std::int64_t{2});
}

// The session bus's Measure: refused while the window is hidden, else the next position, answered with the
// path of the table it saved.
TEST_F(MeasureWindowTest, TheBusMeasuresTheNextPositionAndNamesItsTable) {
    const auto call = [this] {
        auto answer = std::make_shared<std::string>();
        hostMethods.invokeMethod("remote/measure", channel::Value{std::string("{}")},
                                 [answer](const channel::Value& value) {
                                     if (const auto* text = channel::asText(value))
                                         *answer = *text;
                                 });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !answer->empty(); }, kJobTimeout));
        return *answer;
    };
    window->hide();
    EXPECT_NE(call().find(R"("error":"Measure")"), std::string::npos);

    window->show();
    const std::string answer = call();
    ASSERT_EQ(window->savedFiles().size(), 1) << answer;
    EXPECT_NE(answer.find(window->savedFiles().front().toStdString()), std::string::npos) << answer;
    EXPECT_EQ(window->positionCount(), 1);
}

}  // namespace
}  // namespace dsp_panel::measure_window
