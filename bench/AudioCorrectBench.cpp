// The correction loop's time (scripts/bench runs this inside scripts/audio-server):
//   - the fit from a measurement (ui/correction's correct, each range preset) beside the measurement's own
//     time, measured through the private server's room (goal: the fit under 2 s);
//   - `z83ctl correct --verify` through z83-sim's audio node from start to exit (measure, fit, apply,
//     verify) beside the length of its two sweeps (goal: at most the two sweeps and 2 s).
#include <string>
#include <variant>

#include <QProcess>

#include "bench/AudioBench.h"
#include "measure/Analysis.h"
#include "measure/pipewire/PipeWireBackend.h"
#include "ui/correction/CorrectionLoop.h"
#include "ui/model/PeqPostList.h"

namespace {

using namespace z83;
using namespace z83::bench;

// Spreads the bands over the frequency list twelve entries apart: band 0 takes entry 0, band 1
// entry 12, band 2 entry 24. The list must therefore reach entry (kMaxBands - 1) * 12.
std::vector<dsp_panel::Peq> flatBands() {
    std::vector<dsp_panel::Peq> bands;
    for (int i = 0; i < dsp_panel::target_fit::kMaxBands; ++i)
        bands.push_back({0, dsp_panel::PeqPostList::eq_freq_list()[static_cast<std::size_t>(i * 12)], 0, 1, 0});
    return bands;
}

// Measures the room once and fits that one response for each range preset, so differences between
// the fit times come from the fit and not from a new recording.
void benchFit(measure::PipeWireBackend& backend, const measure::SweepPlan& plan, int rate) {
    const auto measuring = BenchClock::now();
    const measure::Recording recording =
        backend.playAndRecord(sweepRequest(plan, rate, "z83-test-room-speaker", "z83-test-room-microphone"), {});
    auto analysed = measure::analyse(plan, recording.samples);
    // Read before the result is checked, so the figure covers playing, recording and analysis.
    const double measureSeconds = secondsSince(measuring);
    if (!std::holds_alternative<measure::Result>(analysed))
        fail(std::get<measure::MeasureFailure>(analysed).message.c_str());
    printFigure("room_measurement_standard_s", measureSeconds);

    dsp_panel::correction::CorrectionRequest correction;
    correction.measured = std::get<measure::Result>(analysed).response;
    correction.currentBands = flatBands();
    // Both band lists are the same flat set, so the fit starts from the bands it is told the sweep
    // was heard through.
    correction.heardThrough = correction.currentBands;
    for (const auto& preset : dsp_panel::correction::kRangePresets) {
        correction.options.range = preset.range;
        std::vector<double> runs;
        double rms = 0;
        for (int i = 0; i < kAudioRuns; ++i) {
            const auto fitting = BenchClock::now();
            // Each run gets the same request; the printed rms is the last run's, while the time is
            // the median of all runs.
            rms = dsp_panel::correction::correct(correction).after.rmsDb;
            runs.push_back(secondsSince(fitting));
        }
        const std::string name = "fit_" + std::string(preset.word);
        printFigure((name + "_s").c_str(), medianOf(runs));
        printFigure((name + "_predicted_rms_db").c_str(), rms);
        // The goal is judged for each range preset on its own: runs of 1.2, 1.9 and 1.3 s count as
        // 1.3 s.
        printGoal(name.c_str(), Goal::AtMost, kFitGoalSeconds, medianOf(runs), " s");
    }
}

// z83-sim with its audio node and the room; the port's path, once the node is on the server.
QString startSimulator(QProcess& simulator) {
    simulator.start(QStringLiteral(Z83_SIM_PATH),
                    {QStringLiteral("--audio"), QStringLiteral("--room"), QString::fromLatin1(kLoopRoom)});
    QStringList lines;
    // Waits for two lines, of which the first is the port's path. The 20 seconds apply to each
    // wait, not to the whole start, and the inner loop is needed because one read can bring both
    // lines.
    while (lines.size() < 2 && simulator.waitForReadyRead(20000)) {
        while (simulator.canReadLine())
            lines.push_back(QString::fromUtf8(simulator.readLine()).trimmed());
    }
    if (lines.size() < 2)
        fail("z83-sim did not offer its audio node");
    return lines[0];
}

// One simulator serves all the runs, so its start-up time is in none of them.
void benchLoop(const measure::SweepPlan& plan, int rate) {
    QProcess simulator;
    const QString port = startSimulator(simulator);
    // Runs one command to its end; a run over two minutes or a nonzero exit code fails the bench
    // with the command's own error text.
    const auto z83ctl = [&](const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(Z83CTL_PATH), QStringList{QStringLiteral("--port"), port} + arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            fail(("z83ctl " + arguments.join(QLatin1Char(' ')).toStdString() +
                  " failed: " + process.readAllStandardError().toStdString())
                     .c_str());
    };
    std::vector<double> runs;
    for (int i = 0; i < kAudioRuns; ++i) {
        // Done before the clock starts: each run begins from a reset device, not from the
        // correction the previous run applied, and the reset is not timed.
        z83ctl({QStringLiteral("reset")});
        const auto looping = BenchClock::now();
        // The arguments go to the process without a shell, so the node name with its space stays
        // one argument.
        z83ctl({"correct", "--output", "Z83 simulator", "--input", "Z83 simulator", "--range", "speakers", "--verify"});
        runs.push_back(secondsSince(looping));
    }
    simulator.terminate();
    // Gives the simulator up to ten seconds to exit by itself before the QProcess is destroyed,
    // which would kill it.
    simulator.waitForFinished(10000);
    const double loopSeconds = medianOf(runs);
    // The loop plays the signal twice, to measure and to verify. A signal of 480000 samples at
    // 48000 Hz would make 20 s, so a loop of 21.5 s would be 1.5 s beyond it.
    const double sweepsSeconds = 2 * static_cast<double>(plan.signal.size()) / rate;
    printFigure("z83ctl_correct_verify_standard_s", loopSeconds);
    printFigure("two_standard_signals_s", sweepsSeconds);
    printFigure("two_standard_recordings_s", 2 * static_cast<double>(plan.recordSamples) / rate);
    printFigure("z83ctl_correct_verify_beyond_signals_s", loopSeconds - sweepsSeconds);
    // Only the signals are subtracted, not the longer recordings, so the time recorded after each
    // signal counts against the goal.
    printGoal("z83ctl_correct_verify_beyond_signals", Goal::AtMost, kLoopBeyondSweepsGoalSeconds,
              loopSeconds - sweepsSeconds, " s");
}

}  // namespace

// The plan is made at the backend's own rate, which also turns its sample counts into seconds, and
// it outlives both benches that refer to it.
int main() {
    measure::PipeWireBackend backend;
    const int rate = backend.rate();
    const measure::SweepPlan plan = standardPlan(rate);
    benchFit(backend, plan, rate);
    benchLoop(plan, rate);
    return 0;
}
