/*
 * Builds simulated recordings and wraps planning and analysis for the tests. record() sends the
 * plan's signal through the sections, then the clock drift, then delay and gain, and adds noise
 * last, so the noise is neither filtered nor scaled. The wrappers unpack the variant results and
 * report an unexpected alternative as a test failure.
 */
#include "tests/measure/MeasureFixtures.h"

#include <gtest/gtest.h>
#include <samplerate.h>

#include <cmath>
#include <random>

namespace z83::measure::testing {

std::vector<float> record(const SweepPlan& plan, const Path& path) {
    std::vector<float> played = plan.signal;
    filterInPlace(path.sections, played);
    if (path.driftPpm != 0) {
        // The input's clock runs fast: it takes (1 + drift) samples for each one played.
        std::vector<float> out(
            static_cast<std::size_t>(static_cast<double>(played.size()) * (1 + path.driftPpm * 1e-6)) + 64);
        SRC_DATA data{};
        data.data_in = played.data();
        data.input_frames = static_cast<long>(played.size());
        data.data_out = out.data();
        data.output_frames = static_cast<long>(out.size());
        // Output frames per input frame: at 100 ppm the ratio is 1.0001, so 48000 played samples
        // become about 48005.
        data.src_ratio = 1 + path.driftPpm * 1e-6;
        EXPECT_EQ(src_simple(&data, SRC_SINC_BEST_QUALITY, 1), 0);
        // The buffer was made with spare room, so it is cut to the frames the converter really
        // produced.
        out.resize(static_cast<std::size_t>(data.output_frames_gen));
        played = out;
    }
    // Starts as silence at the planned length. The delay leaves zeros in front, and whatever would
    // run past the end is dropped.
    std::vector<float> recording(plan.recordSamples, 0.0f);
    for (std::size_t i = 0; i < played.size() && i + path.latencySamples < recording.size(); ++i)
        recording[i + path.latencySamples] = static_cast<float>(played[i] * path.gain);
    // A normal distribution needs a deviation above zero, so no noise means no generator. The
    // fixed seed makes a path give the same noise on every run.
    if (path.noiseRms > 0) {
        std::mt19937 random(path.noiseSeed);
        std::normal_distribution<double> noise(0, path.noiseRms);
        for (auto& sample : recording)
            sample += static_cast<float>(noise(random));
    }
    return recording;
}

// Settings must be valid: with a refusal, std::get throws after the failed expectation and ends
// the test.
SweepPlan planned(const SweepSettings& settings) {
    auto plan = planSweep(settings);
    EXPECT_TRUE(std::holds_alternative<SweepPlan>(plan));
    return std::get<SweepPlan>(std::move(plan));
}

// A refusal is reported with its message and an empty Result comes back, so the calling test
// carries on.
Result analysed(const SweepPlan& plan, const std::vector<float>& recording, const AnalysisOptions& options) {
    auto result = analyse(plan, recording, options);
    if (auto* failure = std::get_if<MeasureFailure>(&result))
        ADD_FAILURE() << "refused: " << failure->message;
    return std::holds_alternative<Result>(result) ? std::get<Result>(std::move(result)) : Result{};
}

// If the analysis succeeds, the expectation fails and BadSettings is returned so that the caller
// still has a value.
MeasureFailure refused(const SweepPlan& plan, const std::vector<float>& recording) {
    auto result = analyse(plan, recording);
    EXPECT_TRUE(std::holds_alternative<MeasureFailure>(result));
    return std::holds_alternative<MeasureFailure>(result) ? std::get<MeasureFailure>(result)
                                                          : MeasureFailure{MeasureError::BadSettings, {}};
}

// Responses in series multiply, so their decibels add; no sections give 0 dB.
double sectionsDb(const std::vector<Biquad>& sections, double sampleRate, double frequency) {
    double db = 0;
    for (const auto& section : sections)
        db += 20 * std::log10(std::abs(section.response(sampleRate, frequency)));
    return db;
}

}  // namespace z83::measure::testing
