#pragma once

#include <algorithm>
#include <chrono>
#include <utility>
#include <variant>
#include <vector>

#include "bench/BenchOutput.h"
#include "measure/AudioBackend.h"
#include "measure/Sweep.h"

// What the benches that measure through an audio server share: the standard sweep, the request that plays it,
// the room of the correction loop, their runs and goals.
namespace z83::bench {

using BenchClock = std::chrono::steady_clock;

// Each figure is the median of this many runs.
inline constexpr int kAudioRuns = 3;
// The fit from a measurement takes at most this long.
inline constexpr double kFitGoalSeconds = 2;
// The whole correction loop (measure, fit, apply, verify) takes at most its two sweeps and this long.
inline constexpr double kLoopBeyondSweepsGoalSeconds = 2;
// The room the correction loop is benched in, as z83-sim's --room takes it: modes that are worth correcting.
inline constexpr const char* kLoopRoom = "peaking 48 9 5; peaking 115 -7 4; peaking 240 5 3; highshelf 3000 -4 0.7";

inline double secondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The plan of a standard sweep at `rate`, as a measurement with the default settings plays it.
inline measure::SweepPlan standardPlan(int rate) {
    measure::SweepSettings settings;
    settings.sampleRate = rate;
    auto plan = measure::planSweep(settings);
    if (!std::holds_alternative<measure::SweepPlan>(plan))
        fail("no sweep plan");
    return std::get<measure::SweepPlan>(std::move(plan));
}

// `plan` played to the node `output` while `input` is recorded, as long as the plan records; `plan` must outlive
// the request.
inline measure::PlayRecordRequest sweepRequest(const measure::SweepPlan& plan, int rate, const char* output,
                                               const char* input) {
    measure::PlayRecordRequest request;
    request.output = output;
    request.input = input;
    request.rate = rate;
    request.signal = plan.signal;
    request.tailFrames = plan.recordSamples - plan.signal.size();
    return request;
}

}  // namespace z83::bench
