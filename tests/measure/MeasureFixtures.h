#pragma once

#include <cstddef>
#include <vector>

#include "measure/Analysis.h"
#include "measure/Biquad.h"
#include "measure/Sweep.h"

// Recordings made of a plan's signal without an audio server: through a path of sections, a delay,
// noise and a clock that runs off.
namespace z83::measure::testing {

struct Path {
    std::vector<Biquad> sections;
    std::size_t latencySamples = 1234;
    double gain = 1;
    double noiseRms = 0;  // white noise added, linear
    double driftPpm = 0;  // the input's clock against the output's
    unsigned noiseSeed = 7;
};

// What the input hears while `plan.signal` plays through `path`, plan.recordSamples long.
std::vector<float> record(const SweepPlan& plan, const Path& path);

SweepPlan planned(const SweepSettings& settings);
Result analysed(const SweepPlan& plan, const std::vector<float>& recording, const AnalysisOptions& options = {});
MeasureFailure refused(const SweepPlan& plan, const std::vector<float>& recording);

// 20·log10|H(f)| of the sections.
double sectionsDb(const std::vector<Biquad>& sections, double sampleRate, double frequency);

}  // namespace z83::measure::testing
