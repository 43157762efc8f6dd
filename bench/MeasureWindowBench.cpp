// The whole correction loop through the real Measure window (scripts/bench runs this inside scripts/audio-server):
// the program in this process (offscreen), the device simulator paced at 57600 baud with its audio node and the
// loop's room; File > Measure and correct, and in it Measure (the sweep and its analysis), the fit, Apply (until
// the device confirmed the bands and the volume) and Verify, from the click on Measure to the verification shown.
// Beside it, the two bare sweeps of the same plan through the same backend and nodes, measured in the same run
// (goal: the loop takes at most those two sweeps and 2 s), and the fit from the measurement (goal: under 2 s).
// Each figure is the median of three loops, each one starting from the device's sound before the correction
// (the window's Undo) and measuring the same position again. One `name: value` a line.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "bench/AudioBench.h"
#include "host/shell/SimulatorAudioHost.h"
#include "tests/e2e/PanelFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/main/MyApp.h"
#include "ui/measure/AudioModule.h"
#include "ui/measure/LevelMeter.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/util/DebugLog.h"

namespace z83::bench {
namespace {

using dsp_panel::measure_window::MeasureSession;
using dsp_panel::measure_window::MeasureWindow;

// A sweep, its analysis or the fit takes far less; a bench that waits this long has failed.
constexpr std::chrono::milliseconds kSweepPatience{90000};
constexpr const char* kSink = "z83-simulator-sink";
constexpr const char* kSource = "z83-simulator-source";

sim::SimulatorOptions pacedDevice() {
    sim::SimulatorOptions options;
    options.baudRate = 57600;
    return options;
}

// The device's volume register (extension register 0).
std::uint16_t volumeOf(const sim::RegisterModel& registers) {
    return registers.extensionRegister(0);
}

// The phases of one loop, in seconds.
struct LoopRun {
    double measure = 0;  // from the click to the measurement taken
    double fit = 0;      // from the measurement taken to the correction shown
    double apply = 0;    // from the click to the device's confirmation
    double verify = 0;   // from the click to the verification shown
    double loop = 0;     // from the click on Measure to the verification shown
};

class MeasureWindowBench : public e2e::PanelFixture {
protected:
    MeasureWindowBench() : PanelFixture(pacedDevice()) {
        // The panel's debug lines and the test runner's own go nowhere; the figures to the real output.
        dsp_panel::setDebugLogSink([](std::string_view) {});
        keepStandardOutputForFigures();
    }

    // Stops the bench with `what` and the window's status line.
    void need(bool condition, const std::string& what) const {
        if (condition)
            return;
        const std::string status = measure_ ? measure_->status()->text().toStdString() : std::string();
        fail((what + (status.empty() ? "" : " (the window says: " + status + ")")).c_str());
    }
    void click(QPushButton* button) const {
        need(button->isEnabled(), button->text().toStdString() + " is not enabled");
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void choose(QComboBox* box, const char* nodeName) const {
        const int index = box->findData(QString::fromLatin1(nodeName));
        need(index >= 0, std::string("no node ") + nodeName);
        box->setCurrentIndex(index);
    }
    [[nodiscard]] bool idle() const {
        return eventually([&] { return !measure_->busy(); }, kSweepPatience);
    }

    // Opens the window on the simulator's sink and source and checks the level, as a user does first.
    void openWindow() {
        window().measureAction()->trigger();
        measure_ = root().findChild<MeasureWindow*>(MeasureWindow::kObjectName, Qt::FindDirectChildrenOnly);
        need(measure_ != nullptr, "no Measure window");
        need(eventually([&] { return measure_->outputBox()->findData(kSink) >= 0; }, kSweepPatience),
             "the simulator's node is not among the outputs");
        choose(measure_->outputBox(), kSink);
        choose(measure_->inputBox(), kSource);
        click(measure_->checkLevelButton());
        need(idle() && measure_->meter()->reading() && measure_->meter()->reading()->good(),
             "the level is not good: " + measure_->levelText()->text().toStdString());
        QObject::connect(&measure_->session(), &MeasureSession::measured, measure_,
                         [this] { measuredAt_ = BenchClock::now(); });
        QObject::connect(&measure_->session(), &MeasureSession::corrected, measure_,
                         [this] { correctedAt_ = BenchClock::now(); });
    }

    // Measure (position 1, or the same again), the fit, Apply, Verify.
    LoopRun loopOnce(bool first, const sim::RegisterModel& before) {
        LoopRun run;
        measure_->positionList()->setCurrentRow(0);
        const auto start = BenchClock::now();
        click(first ? measure_->measureButton() : measure_->againButton());
        need(eventually([&] { return correctedAt_ > start && !measure_->busy(); }, kSweepPatience) &&
                 measure_->preview(),
             "no correction");
        run.measure = std::chrono::duration<double>(measuredAt_ - start).count();
        run.fit = std::chrono::duration<double>(correctedAt_ - measuredAt_).count();
        const bool volumeChanges = measure_->preview()->volumeChangeDb != 0;

        const auto applying = BenchClock::now();
        click(measure_->applyButton());
        need(eventually(
                 [&] { return deviceMatchesPanel() && (!volumeChanges || volumeOf(device()) != volumeOf(before)); }),
             "the device did not take the correction");
        run.apply = secondsSince(applying);

        const auto verifying = BenchClock::now();
        click(measure_->verifyButton());
        need(idle() && measure_->verification(), "no verification");
        run.verify = secondsSince(verifying);
        run.loop = secondsSince(start);
        return run;
    }

    // Undo takes the correction back: the next loop starts from the same sound.
    void undoCorrection(const sim::RegisterModel& before) {
        click(measure_->undoButton());
        need(eventually([&] { return device().sound() == before.sound() && volumeOf(device()) == volumeOf(before); }),
             "Undo did not put the device's sound back");
    }

    // Two sweeps of the window's plan through the same backend and nodes, without the window; off the GUI
    // thread, so that the program goes on as it does while the window measures.
    static double twoBareSweeps(const measure::SweepPlan& plan, int rate) {
        auto sweeps = std::async(std::launch::async, [&plan, rate] {
            const auto backend = dsp_panel::measure_window::loadPipeWireBackend();
            const auto start = BenchClock::now();
            for (int i = 0; i < 2; ++i)
                backend->playAndRecord(sweepRequest(plan, rate, kSink, kSource), {});
            return secondsSince(start);
        });
        if (!eventually([&] { return sweeps.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                        kSweepPatience))
            fail("the bare sweeps did not end");
        return sweeps.get();
    }

    MeasureWindow* measure_ = nullptr;
    BenchClock::time_point measuredAt_{};
    BenchClock::time_point correctedAt_{};
};

TEST_F(MeasureWindowBench, Figures) {
    launchAndConnect();
    SimulatorAudioHost audio(simulator());
    need(audio.start().empty(), "the simulator's audio node did not start");
    need(audio.setRoom(kLoopRoom).empty(), "the room was refused");
    peq().resetEq();
    need(eventually([&] { return bool(deviceMatchesPanel()); }), "the EQ's reset did not reach the device");
    const sim::RegisterModel before = device();
    openWindow();

    const int rate = dsp_panel::measure_window::loadPipeWireBackend()->rate();
    const measure::SweepPlan plan = standardPlan(rate);
    std::vector<LoopRun> runs;
    std::vector<double> sweeps;
    for (int i = 0; i < kAudioRuns; ++i) {
        if (i > 0)
            undoCorrection(before);
        runs.push_back(loopOnce(i == 0, before));
        sweeps.push_back(twoBareSweeps(plan, rate));
    }

    const auto median = [&](double LoopRun::*phase) {
        std::vector<double> values;
        for (const LoopRun& run : runs)
            values.push_back(run.*phase);
        return medianOf(values);
    };
    const double loopSeconds = median(&LoopRun::loop);
    const double sweepsSeconds = medianOf(sweeps);
    printFigure("window_measure_standard_s", median(&LoopRun::measure));
    printFigure("window_fit_s", median(&LoopRun::fit));
    printFigure("window_apply_confirmed_s", median(&LoopRun::apply));
    printFigure("window_verify_standard_s", median(&LoopRun::verify));
    printFigure("window_loop_standard_s", loopSeconds);
    printFigure("two_bare_standard_sweeps_s", sweepsSeconds);
    printFigure("two_standard_signals_s", 2 * static_cast<double>(plan.signal.size()) / rate);
    printFigure("window_loop_beyond_two_sweeps_s", loopSeconds - sweepsSeconds);
    printFigure("window_verified_rms_db", measure_->verification()->residual.rmsDb);
    printGoal("window_loop_beyond_two_sweeps", Goal::AtMost, kLoopBeyondSweepsGoalSeconds, loopSeconds - sweepsSeconds,
              " s");
    printGoal("window_fit", Goal::AtMost, kFitGoalSeconds, median(&LoopRun::fit), " s");
}

}  // namespace
}  // namespace z83::bench
