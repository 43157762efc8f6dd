#pragma once

#include "measure/AudioBackend.h"
#include "measure/Biquad.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// An audio server for the Measure window's tests: one speaker and one microphone joined by a synthetic room
// (sections, a latency, a gain and seeded noise), so the window's sweeps are analysed as real ones. A test
// can hold a sweep until it is cancelled, to cancel it in the middle.
namespace dsp_panel::measure_window::testing {

class FakeRoom {
public:
    std::vector<z83::measure::Biquad> sections;
    double gain = 0.25;
    double noiseRms = 0;
    std::size_t latencySamples = 900;
    // The speaker is gone from the server: a sweep fails as a real server's does.
    bool speakerGone = false;
    // No audio server answers: listing the nodes and every sweep fail as without a running server.
    bool serverGone = false;

    // While set, a sweep plays until it is stopped and then reports itself cancelled.
    void holdSweeps(bool hold);
    // Blocks until a held sweep has started (or `count` calls were made in all).
    bool waitForCalls(int count);
    int calls() const;

    std::vector<float> play(const std::vector<float>& signal, std::size_t tailFrames, std::stop_token stop);

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    bool hold_ = false;
    int calls_ = 0;
};

class FakeAudio final : public z83::measure::AudioBackend {
public:
    explicit FakeAudio(std::shared_ptr<FakeRoom> room) : room_(std::move(room)) {}
    z83::measure::AudioNodes nodes() override;
    int rate() override { return 48000; }
    z83::measure::Recording playAndRecord(const z83::measure::PlayRecordRequest& request,
                                          std::stop_token stop) override;

private:
    std::shared_ptr<FakeRoom> room_;
};

}  // namespace dsp_panel::measure_window::testing
