// A measurement through the private PipeWire's cable (scripts/bench runs this inside scripts/audio-server):
// `z83ctl measure` from start to exit beside the length of the signal it plays, and the loopback's
// signal-to-noise ratio and noise floor beside its level. The recording is the signal and the room the
// core leaves for the path's latency; what the program adds is the time beyond it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "bench/AudioBench.h"
#include "measure/Analysis.h"
#include "measure/pipewire/PipeWireBackend.h"

namespace {

using namespace z83;
using namespace z83::bench;

// What a measurement may take beyond the recording (the signal and its tail): start, connection, links,
// analysis, file.
constexpr double kOverheadGoalSeconds = 0.5;
const char* const kCable = "--output z83-test-cable-sink --input z83-test-cable-source";

}  // namespace

int main() {
    measure::PipeWireBackend backend;
    const int rate = backend.rate();
    const measure::SweepPlan plan = standardPlan(rate);
    const double signalSeconds = static_cast<double>(plan.signal.size()) / rate;
    // The recording goes on after the signal for the path's latency, which no measurement may assume.
    const double recordSeconds = static_cast<double>(plan.recordSamples) / rate;

    const std::filesystem::path table = std::filesystem::temp_directory_path() / "z83-bench-measure.txt";
    const std::string command = std::string(Z83CTL_PATH) + " measure --length standard " + kCable + " --out '" +
                                table.string() + "' >/dev/null";
    std::vector<double> runs;
    for (int i = 0; i < kAudioRuns; ++i) {
        const auto start = BenchClock::now();
        if (std::system(command.c_str()) != 0)
            fail("z83ctl measure failed");
        runs.push_back(secondsSince(start));
    }
    std::filesystem::remove(table);
    const double measureSeconds = medianOf(runs);
    printFigure("z83ctl_measure_standard_s", measureSeconds);
    printFigure("standard_signal_s", signalSeconds);
    printFigure("z83ctl_measure_beyond_signal_s", measureSeconds - signalSeconds);
    printFigure("standard_recording_s", recordSeconds);
    // The goal is the sweep and its tail (the signal and the recording's room for the latency after it)
    // plus half a second for everything else z83ctl does.
    printGoal("z83ctl_measure_beyond_recording", Goal::AtMost, kOverheadGoalSeconds, measureSeconds - recordSeconds,
              " s");

    const measure::Recording recording =
        backend.playAndRecord(sweepRequest(plan, rate, "z83-test-cable-sink", "z83-test-cable-source"), {});
    auto analysed = measure::analyse(plan, recording.samples);
    if (!std::holds_alternative<measure::Result>(analysed))
        fail(std::get<measure::MeasureFailure>(analysed).message.c_str());
    const auto& result = std::get<measure::Result>(analysed);
    std::vector<double> level, floor;
    for (std::size_t i = 0; i < result.response.frequencies.size(); ++i) {
        const double hz = result.response.frequencies[i];
        if (hz >= 100 && hz <= 10000) {
            level.push_back(result.response.db[i]);
            floor.push_back(result.noiseFloorDb[i]);
        }
    }
    printFigure("loopback_level_dbfs", medianOf(level));
    printFigure("loopback_noise_floor_dbfs", medianOf(floor));
    printFigure("loopback_snr_db", result.bandSnrDb);
    return 0;
}
