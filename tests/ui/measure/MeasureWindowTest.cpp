// The Measure window on the whole panel with a fake audio server (a synthetic room): the level check's
// meter and its refusal of a clipping level, positions measured, drawn and dropped, the range presets, the
// correction's legend, Apply as one step of the history, Undo, Cancel in the middle of a sweep, a measurement
// imported through the file flows, and the controls at two scales.
#include "ui/measure/MeasureWindow.h"

#include "tests/support/EventLoop.h"
#include "tests/support/HostEnd.h"
#include "tests/support/ScaledControls.h"
#include "tests/support/WriteFile.h"
#include "tests/ui/measure/FakeAudio.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/measure/LevelMeter.h"
#include "ui/measure/MeasureGraph.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/sounds/SnapshotStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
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
        openWindow();
        ASSERT_TRUE(waitIdle());
    }

    // A new window over the room as it is now, its nodes asked for and not yet listed.
    void openWindow() {
        delete window;
        MeasurePrompts prompts{[this](QWidget*, const QString&, const QString&) { return fileAnswer; }};
        window = new MeasureWindow(
            registry, [shared = room] { return std::make_unique<testing::FakeAudio>(shared); }, prompts, library.path(),
            app.get());
        window->show();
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
    QString fileAnswer;  // what the file dialogs answer; empty: cancelled
    std::shared_ptr<testing::FakeRoom> room;
    MeasureWindow* window = nullptr;
};

// A room at about 78 dB SPL as a measurement program exports it, every 1/24 octave: a +8 dB mode at 60 Hz
// and a dip at 180 Hz.
target_curve::TargetCurve roomTable() {
    target_curve::TargetCurve room;
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 24)) {
        room.frequencies.push_back(f);
        room.gains.push_back(78 + 8 * std::exp(-std::pow(std::log2(f / 60), 2) / 0.05) -
                             5 * std::exp(-std::pow(std::log2(f / 180), 2) / 0.05));
    }
    return room;
}

QByteArray tableText(const target_curve::TargetCurve& curve) {
    QByteArray text = "* Measurement data\n* Freq(Hz) SPL(dB)\n";
    for (std::size_t i = 0; i < curve.frequencies.size(); ++i)
        text +=
            QByteArray::number(curve.frequencies[i], 'f', 4) + ' ' + QByteArray::number(curve.gains[i], 'f', 4) + '\n';
    return text;
}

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
    testsupport::expectControlsGrowWithTheScale(*app, *window,
                                                {{"button", window->applyButton()},
                                                 {"spin box", window->levelBox()},
                                                 {"combo box", window->lengthBox()},
                                                 {"check box", window->cutOnlyBox()},
                                                 {"tab bar", window->viewTabs()},
                                                 {"range's spin box", window->rangeLowBox()}},
                                                0);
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

// A failure of the audio server reads in the panel's language, with the names the server gave and what to do.
TEST_F(MeasureWindowTest, TheServersFailureReadsInChinese) {
    hostSendsLocale(std::int64_t{1});
    room->speakerGone = true;
    click(window->checkLevelButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->status()->text(),
              QString::fromUtf8("测量失败：音频服务器没有输出“test-speaker”；可用的输出有：\"other-output\" (Other "
                                "speaker)\n请检查输出、麦克风及其连接，然后重试。"));
    EXPECT_FALSE(window->meter()->reading());
    hostSendsLocale(std::int64_t{2});
}

// Without an audio server the window says so and what to do, and keeps saying it: a measurement opened from a
// file at once (as an import opens one while the nodes are still asked for) is fitted without the failure being
// overwritten or cleared. Check level looks for the server again, and once it answers the failure goes.
TEST_F(MeasureWindowTest, WithoutAnAudioServerTheFailureStaysWithWhatToDo) {
    room->serverGone = true;
    openWindow();
    ASSERT_TRUE(window->openMeasurement("Living room.txt", roomTable()));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return window->preview() && !window->session().busy(); },
                                                kJobTimeout));
    testsupport::drainEvents();
    const QString failure = "The measurement failed: Measuring needs the PipeWire audio server; none answers on this "
                            "desktop\nStart the desktop's audio server, then press Check level to look for its outputs "
                            "and inputs again.";
    EXPECT_EQ(window->status()->text(), failure) << "neither \"Fitting…\" nor a cleared line";
    EXPECT_EQ(window->outputBox()->count(), 0);
    EXPECT_FALSE(window->measureButton()->isEnabled());
    EXPECT_FALSE(window->summary()->text().contains("Verified"));

    // The correction of the file can still be applied; the failure stays above it.
    click(window->applyButton());
    EXPECT_EQ(window->status()->text(), failure + "\nApplied: the bands and the volume are one step of Undo.");

    click(window->checkLevelButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->status()->text(), failure) << "still no server";
    room->serverGone = false;
    click(window->checkLevelButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(window->outputBox()->count(), 2);
    EXPECT_TRUE(window->status()->text().isEmpty()) << window->status()->text().toStdString();
}

// A sweep that fails while a refit waits for it: the fit that follows keeps the failure in view.
TEST_F(MeasureWindowTest, AFailedSweepStaysShownThroughTheFitThatFollows) {
    ASSERT_TRUE(window->openMeasurement("Living room.txt", roomTable()));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return window->preview() && !window->session().busy(); },
                                                kJobTimeout));
    checkLevel(0.25);
    room->holdSweeps(true);
    const int calls = room->calls();
    click(window->measureButton());
    ASSERT_TRUE(room->waitForCalls(calls + 1));
    window->maxBoostBox()->setValue(4);  // a refit waits for the sweep
    room->gain = 0;                      // the microphone hears nothing of the sweep
    room->holdSweeps(false);
    ASSERT_TRUE(testsupport::processEventsUntil(
        [this] { return window->preview() && window->preview()->limitDb == 4 && !window->session().busy(); },
        kJobTimeout));
    testsupport::drainEvents();
    EXPECT_TRUE(window->status()->text().startsWith("The measurement failed"))
        << window->status()->text().toStdString();
    EXPECT_TRUE(window->applyButton()->isEnabled()) << "the refit's preview is the window's";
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

// A measurement imported (EQ Import, a drop, or Apply in the library, which all take the page's file flows)
// opens in this window's correction, not in a preview of the import's own: the file's curve as Measured,
// the four curves, the range preset in force; its Apply is one step of the history, which Undo takes back.
TEST_F(MeasureWindowTest, AnImportedMeasurementOpensInTheCorrectionAndApplyIsOneUndoStep) {
    const auto room = roomTable();
    const QString path = testsupport::writeFile(library.filePath("Living room.txt"), tableText(room));
    const auto written = std::get<target_curve::TargetTable>(dsp_panel::readTargetTable(path));
    const auto before = controller<PeqController>().bands();
    auto& history = registry.get<EditHistory>();
    const int steps = history.count();
    QTemporaryDir snapshots;
    auto store = std::make_shared<SnapshotStore>(snapshots.path());
    registry.put(std::make_unique<SnapshotKeeper>(registry, store));

    ASSERT_NE(page().fileFlows(), nullptr);
    page().fileFlows()->importFile(path);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return window->preview() && !window->session().busy(); },
                                                kJobTimeout));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->positionCount(), 1);
    EXPECT_EQ(window->viewTabs()->currentIndex(), static_cast<int>(MeasureWindow::View::correction));
    EXPECT_EQ(window->graph()->legendNames(), (QStringList{"Measured", "Target", "After correction", "EQ curve"}));
    EXPECT_EQ(window->rangePresetBox()->currentText(), "Speakers in a room");
    EXPECT_EQ(window->preview()->range, (target_fit::CorrectionRange{20, 500}));
    // Measured is the file's curve, smoothed as the window's smoothing says (variable by default).
    const auto measured = correction::smoothedOnGrid(
        z83::measure::Curve{written.frequencies, written.columns[0], std::vector<double>(written.frequencies.size())},
        {z83::measure::Smoothing::Kind::Variable, 0});
    ASSERT_EQ(window->preview()->measuredDb.size(), measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i)
        ASSERT_NEAR(window->preview()->measuredDb[i], measured[i], 1e-9) << i;
    EXPECT_LT(window->preview()->after.rmsDb, window->preview()->before.rmsDb);
    for (auto* preview : app->findChildren<ImportPreviewDialog*>())
        EXPECT_FALSE(preview->isVisible()) << "one correction preview, not two";
    EXPECT_EQ(controller<PeqController>().bands(), before) << "nothing is applied before Apply";
    EXPECT_EQ(history.count(), steps);

    click(window->applyButton());
    EXPECT_EQ(controller<PeqController>().bands(), window->preview()->bands);
    EXPECT_EQ(history.count(), steps + 1);
    EXPECT_EQ(history.undoLabel().kind, EditLabel::Kind::correction);
    // As before every import, the sound before it is kept, named for the file.
    std::optional<SnapshotListing> kept;
    QObject context;
    store->list(&context, [&kept](SnapshotListing listing) { kept = std::move(listing); });
    ASSERT_TRUE(testsupport::processEventsUntil([&kept] { return kept.has_value(); }));
    ASSERT_EQ(kept->snapshots.size(), 1U);
    EXPECT_EQ(kept->snapshots[0].snapshot.trigger, sound_snapshot::Trigger::BeforeImport);
    EXPECT_EQ(kept->snapshots[0].snapshot.subject, "Living room.txt");
    EXPECT_EQ(kept->snapshots[0].snapshot.sound.bands, before);

    click(window->undoButton());
    EXPECT_EQ(controller<PeqController>().bands(), before);
    EXPECT_EQ(history.count(), steps + 1) << "Undo steps back, the step stays for Redo";
    store->stop();
}

// A measurement opened from a file beside a position swept live lies on a grid of its own: both count in the
// average (here the sweep's own table 10 dB louder, so the average lies 7.4 dB above the sweep alone), and a
// file that shares no frequencies with the positions is refused with the reason.
TEST_F(MeasureWindowTest, PositionsFromFilesAndSweepsAverageOnOneGrid) {
    checkLevel(0.25);
    measurePosition();
    ASSERT_TRUE(window->preview());
    const auto alone = window->preview()->measuredDb;
    ASSERT_EQ(window->savedFiles().size(), 1);
    auto table = std::get<target_curve::TargetTable>(dsp_panel::readTargetTable(window->savedFiles().front()));
    auto louder = target_curve::curveOf(table, 0);
    for (double& gain : louder.gains)
        gain += 10;
    ASSERT_TRUE(window->openMeasurement("Louder.txt", louder));
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return window->preview() && window->preview()->measuredDb != alone && !window->session().busy(); },
        kJobTimeout));
    EXPECT_EQ(window->positionCount(), 2);
    const double expected = 10 * std::log10((1 + 10) / 2.0);
    const auto& grid = target_fit::fitGrid();
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] >= 100 && grid[i] <= 10000) {
            ASSERT_NEAR(window->preview()->measuredDb[i] - alone[i], expected, 0.2) << grid[i] << " Hz";
        }
    }
    window->showView(MeasureWindow::View::positions);
    EXPECT_EQ(window->graph()->legendNames(), (QStringList{"Position 1", "Position 2", "Average"}));

    target_curve::TargetCurve ultrasound;
    for (double f = 25000; f <= 40000; f *= 1.1) {
        ultrasound.frequencies.push_back(f);
        ultrasound.gains.push_back(70);
    }
    EXPECT_FALSE(window->openMeasurement("Bat detector.txt", ultrasound));
    EXPECT_EQ(window->positionCount(), 2);
    EXPECT_TRUE(window->status()->text().startsWith(
        "Bat detector.txt shares no frequencies with the positions already measured"))
        << window->status()->text().toStdString();
    // A file that is taken puts the refusal of the last one away.
    ASSERT_TRUE(window->openMeasurement("Louder again.txt", louder));
    EXPECT_FALSE(window->status()->text().contains("Bat detector.txt")) << window->status()->text().toStdString();
    ASSERT_TRUE(waitIdle());
}

// The correction's limits and target, changed in the window, are fitted again: the largest boost caps every
// band, cut only leaves none, and a target file's treble is followed in the headphone range.
TEST_F(MeasureWindowTest, TheCorrectionsLimitsAndTargetAreFittedAgain) {
    ASSERT_TRUE(window->openMeasurement("Living room.txt", roomTable()));
    const auto fitted = [this](const std::function<bool(const correction::CorrectionResult&)>& shows) {
        return testsupport::processEventsUntil(
            [&] { return window->preview() && !window->session().busy() && shows(*window->preview()); }, kJobTimeout);
    };
    const auto largestGain = [](const correction::CorrectionResult& result) {
        double largest = -100;
        for (const auto& band : result.bands)
            largest = std::max(largest, band.gain);
        return largest;
    };
    ASSERT_TRUE(fitted([](const auto& result) { return result.limitDb == 6; }));
    EXPECT_GT(largestGain(*window->preview()), 3) << "the dip at 180 Hz takes a boost";

    window->maxBoostBox()->setValue(3);
    ASSERT_TRUE(fitted([](const auto& result) { return result.limitDb == 3; }));
    EXPECT_LE(largestGain(*window->preview()), 3.0);

    window->cutOnlyBox()->setChecked(true);
    ASSERT_TRUE(fitted([](const auto& result) { return result.limitDb == 0; }));
    EXPECT_LE(largestGain(*window->preview()), 0.0);

    // A target 8 dB down above 6 kHz, over the headphones' range: the treble is cut to follow it.
    QByteArray dark = "Frequency,Target\n";
    for (double f = 20; f <= 20000; f *= 1.25)
        dark += QByteArray::number(f, 'f', 2) + ',' + (f >= 6000 ? "-8.0" : "0.0") + '\n';
    fileAnswer = testsupport::writeFile(library.filePath("dark.csv"), dark);
    window->rangePresetBox()->setFocus();
    QTest::keyClick(window->rangePresetBox(), Qt::Key_Down);
    ASSERT_EQ(window->rangePresetBox()->currentText(), "Headphones / near field");
    window->targetBox()->setFocus();
    QTest::keyClick(window->targetBox(), Qt::Key_Down);
    EXPECT_EQ(window->targetBox()->currentText(), "dark.csv");
    ASSERT_TRUE(fitted([](const auto& result) {
        return result.range.highHz == 16000 && result.targetDb.back() < result.targetDb.front() - 4;
    }));
    double trebleCut = 0;
    for (const auto& band : window->preview()->bands)
        if (band.freq >= 7000)
            trebleCut = std::min(trebleCut, band.gain);
    EXPECT_LE(trebleCut, -4.0) << "the bands follow the target file's treble";
}

// The device's bands boost two dips by 9 dB, beyond a largest boost of 3 dB: a measurement heard through them
// cannot be matched within the limit, so the correction would leave the range further from the target. The
// summary says so and what to try, and Apply is not offered.
TEST_F(MeasureWindowTest, ACorrectionThatWouldMakeTheRangeWorseIsNotOffered) {
    auto bands = controller<PeqController>().bands();
    for (const std::size_t index : {std::size_t{5}, std::size_t{9}}) {  // 62.5 Hz and 161 Hz
        bands[index].gain = 9;
        bands[index].q = 2;
    }
    controller<PeqController>().setPeqs(bands);
    window->maxBoostBox()->setValue(3);
    target_curve::TargetCurve flat;
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 24)) {
        flat.frequencies.push_back(f);
        flat.gains.push_back(78);
    }
    ASSERT_TRUE(window->openMeasurement("Heard through boosts.txt", flat));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return window->preview() && !window->session().busy(); },
                                                kJobTimeout));
    ASSERT_TRUE(window->preview()->limited());
    EXPECT_GT(window->preview()->after.rmsDb, window->preview()->before.rmsDb);
    EXPECT_FALSE(window->applyButton()->isEnabled());
    EXPECT_TRUE(window->summary()->text().contains("This correction would not improve the range"))
        << window->summary()->text().toStdString();
    EXPECT_TRUE(window->summary()->text().contains("a larger largest boost"));
    const int steps = registry.get<EditHistory>().count();
    QTest::mouseClick(window->applyButton(), Qt::LeftButton);
    EXPECT_EQ(controller<PeqController>().bands(), bands) << "nothing applied";
    EXPECT_EQ(registry.get<EditHistory>().count(), steps);
}

// An imported measurement never takes the place of a position whose sweep is running.
TEST_F(MeasureWindowTest, AMeasurementOpenedWhileASweepRunsIsRefusedWithTheReason) {
    checkLevel(0.25);
    room->holdSweeps(true);
    const int calls = room->calls();
    click(window->measureButton());
    ASSERT_TRUE(room->waitForCalls(calls + 1));
    EXPECT_FALSE(window->openMeasurement("Living room.txt", roomTable()));
    // The refusal above the sweep that goes on.
    EXPECT_EQ(window->status()->text(),
              "A sweep is running: open Living room.txt again once it has finished.\nMeasuring position 1…");
    EXPECT_EQ(window->positionCount(), 0);
    click(window->cancelButton());
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(window->openMeasurement("Living room.txt", roomTable()));
    EXPECT_EQ(window->positionCount(), 1);
    ASSERT_TRUE(waitIdle());
}

// The legend's box keeps one margin from the plot's top and right edges, and every row, the last as the first,
// keeps that margin from the box, at the smallest and the largest scale.
TEST_F(MeasureWindowTest, TheLegendKeepsOneMarginRoundEveryRow) {
    ASSERT_TRUE(window->openMeasurement("Living room.txt", roomTable()));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return window->preview() && !window->session().busy(); },
                                                kJobTimeout));
    window->showView(MeasureWindow::View::correction);
    for (const QSize size : {QSize(960, 540), QSize(3840, 2160)}) {
        SCOPED_TRACE(size.width());
        app->resize(size);
        testsupport::drainEvents();
        const MeasureGraph& graph = *window->graph();
        const auto legend = graph.legendLayout();
        ASSERT_EQ(legend.rows.size(), 4U);
        const QRectF plot = graph.plotRect();
        const double margin = legend.rows.front().top() - legend.box.top();
        EXPECT_GT(margin, 0);
        EXPECT_NEAR(legend.box.top() - plot.top(), margin, 0.01);
        EXPECT_NEAR(plot.right() - legend.box.right(), margin, 0.01);
        double lowest = 0;
        double rightmost = 0;
        for (const QRectF& row : legend.rows) {
            EXPECT_GE(row.left() - legend.box.left(), margin - 0.01);
            lowest = std::max(lowest, row.bottom());
            rightmost = std::max(rightmost, row.right());
        }
        EXPECT_NEAR(legend.box.right() - rightmost, margin, 0.01);
        EXPECT_NEAR(legend.box.bottom() - lowest, margin, 0.01) << "the last row as the first";
        EXPECT_LE(legend.box.bottom(), plot.bottom() - margin) << "the box stays inside the plot";
        // Each name fits its row.
        const QFontMetricsF metrics(graph.font());
        const QStringList names = graph.legendNames();
        for (std::size_t i = 0; i < legend.rows.size(); ++i)
            EXPECT_LE(metrics.height(), legend.rows[i].height()) << names[static_cast<qsizetype>(i)].toStdString();
    }
    app->resize(1920, 1080);
    testsupport::drainEvents();
}

// The correction's number fields grow with the panel, as its text does, from the design size to twice it.
TEST_F(MeasureWindowTest, TheNumberFieldsFollowTheDesignScale) {
    struct Seen {
        int text = 0;
        int height = 0;
    };
    const auto at = [this](QSize size) {
        app->resize(size);
        testsupport::drainEvents();
        std::vector<Seen> seen;
        for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{
                 window->maxBoostBox(), window->rangeLowBox(), window->rangeHighBox(), window->levelBox()})
            seen.push_back({QFontInfo(box->font()).pixelSize(), box->sizeHint().height()});
        return seen;
    };
    const auto design = at({1920, 1080});
    const auto large = at({3840, 2160});
    for (std::size_t i = 0; i < design.size(); ++i) {
        EXPECT_EQ(large[i].text, 2 * design[i].text) << i;
        EXPECT_GT(large[i].height, design[i].height * 3 / 2) << i;
    }
}

// Verify after Apply, on the panel's controllers over a host end whose replies the test holds, on a stepped
// clock: the correction's bands and volume wait in their 300 ms throttles, so Verify sends them at once and
// sweeps only once the host has answered every one of them; a host that does not answer in time is named in the
// status line instead of a sweep through the old sound.
class VerifyWaitsForTheWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.isValid());
        S::load(AppLocale::fromTag(QStringLiteral("en")));
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
        room = std::make_shared<testing::FakeRoom>();
        room->sections = {Biquad::peaking(48000, 60, 8, 4), Biquad::peaking(48000, 180, -6, 3)};
        window = std::make_unique<MeasureWindow>(
            registry, [shared = room] { return std::make_unique<testing::FakeAudio>(shared); },
            MeasurePrompts{[](QWidget*, const QString&, const QString&) { return QString(); }}, library.path(), nullptr,
            host.timers);
        window->show();
        window->lengthBox()->setCurrentIndex(0);
        ASSERT_TRUE(idle());
        // A correction that boosts and so lowers the volume: both the bands and the volume are sent.
        ASSERT_TRUE(window->openMeasurement("Living room.txt", roomTable()));
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return window->preview() && idle(); }, kJobTimeout));
        ASSERT_LT(window->preview()->volumeChangeDb, 0);
        host.calls.clear();
    }

    bool idle() {
        return testsupport::processEventsUntil([this] { return !window->session().busy(); }, kJobTimeout);
    }
    void advance(long long ms) {
        now += ms;
        host.runUntil(now);
    }
    // The last "update/peq" of band `index` the host received, if one was.
    std::optional<std::string> lastBandCall(int index) const {
        std::optional<std::string> last;
        for (const auto& call : host.callsOf("update/peq"))
            if (call.argument.find("\"index\":" + std::to_string(index) + ",") != std::string::npos)
                last = call.argument;
        return last;
    }

    testsupport::HostEnd host;
    ControllerRegistry registry;
    QTemporaryDir library;
    std::shared_ptr<testing::FakeRoom> room;
    std::unique_ptr<MeasureWindow> window;
    long long now = 0;
};

TEST_F(VerifyWaitsForTheWritesTest, TheSweepStartsOnlyOnceTheHostHasTakenTheCorrection) {
    host.holdReplies = true;
    window->applyButton()->click();
    ASSERT_TRUE(registry.get<PeqController>().provider().hasWaitingSend()) << "band 1 waits in its throttle";
    const int sweeps = room->calls();
    window->verifyButton()->click();
    EXPECT_EQ(window->status()->text(), "Sending the correction to the device…");
    EXPECT_FALSE(window->verifyButton()->isEnabled());
    EXPECT_TRUE(window->cancelButton()->isEnabled());
    EXPECT_FALSE(window->undoButton()->isEnabled()) << "the sound holds still for the sweep";
    // Every band and the volume went at once, not 300 ms later; the host has not answered yet.
    testsupport::drainEvents();
    for (int index = 0; index < 31; ++index)
        EXPECT_TRUE(lastBandCall(index).has_value()) << "band " << index;
    ASSERT_EQ(host.callsOf("update/volume").size(), 1U);
    for (const auto& call : host.calls)
        EXPECT_EQ(call.atMs, 0) << call;
    advance(500);
    EXPECT_EQ(room->calls(), sweeps) << "no sweep while the host has not taken the writes";
    EXPECT_FALSE(window->session().busy());

    host.holdReplies = false;
    host.releaseHeldReplies();
    advance(EditsSent::kPollInterval.count());
    ASSERT_TRUE(testsupport::processEventsUntil(
        [this] { return window->verification().has_value() && !window->session().busy(); }, kJobTimeout));
    EXPECT_EQ(room->calls(), sweeps + 1);
    EXPECT_TRUE(window->status()->text().isEmpty()) << window->status()->text().toStdString();
}

// A control changed while Verify waits: its refit waits for the sweep, which still starts once the host answers.
TEST_F(VerifyWaitsForTheWritesTest, ARefitAskedForWhileWaitingFollowsTheSweep) {
    host.holdReplies = true;
    window->applyButton()->click();
    const int sweeps = room->calls();
    window->verifyButton()->click();
    window->maxBoostBox()->setValue(4);
    EXPECT_FALSE(window->session().busy()) << "no fit takes the session from the sweep";
    host.holdReplies = false;
    host.releaseHeldReplies();
    advance(EditsSent::kPollInterval.count());
    ASSERT_TRUE(testsupport::processEventsUntil(
        [this] { return window->verification() && window->preview()->limitDb == 4 && !window->session().busy(); },
        kJobTimeout));
    EXPECT_EQ(room->calls(), sweeps + 1);
}

TEST_F(VerifyWaitsForTheWritesTest, AHostThatDoesNotAnswerIsNamedAndNothingIsSwept) {
    host.holdReplies = true;
    window->applyButton()->click();
    const int sweeps = room->calls();
    window->verifyButton()->click();
    advance(BaseProvider::kReplyTimeout.count() + 100);
    EXPECT_EQ(room->calls(), sweeps);
    EXPECT_EQ(window->status()->text(),
              "The device has not taken the correction yet, so nothing was measured: check its connection, then "
              "press Verify again.");
    EXPECT_TRUE(window->verifyButton()->isEnabled()) << "no state that is a trap";

    // Once the host answers again, Verify sweeps.
    host.holdReplies = false;
    host.releaseHeldReplies();
    window->verifyButton()->click();
    advance(EditsSent::kPollInterval.count());
    ASSERT_TRUE(testsupport::processEventsUntil(
        [this] { return window->verification().has_value() && !window->session().busy(); }, kJobTimeout));
    EXPECT_EQ(room->calls(), sweeps + 1);
}

TEST_F(VerifyWaitsForTheWritesTest, CancelWhileWaitingSweepsNothing) {
    host.holdReplies = true;
    window->applyButton()->click();
    const int sweeps = room->calls();
    window->verifyButton()->click();
    window->cancelButton()->click();
    EXPECT_EQ(window->status()->text(), "Cancelled: nothing was changed.");
    host.holdReplies = false;
    host.releaseHeldReplies();
    advance(500);
    testsupport::drainEvents();
    EXPECT_EQ(room->calls(), sweeps);
    EXPECT_FALSE(window->session().busy());
    EXPECT_TRUE(window->verifyButton()->isEnabled());
}

}  // namespace
}  // namespace dsp_panel::measure_window
