/*
 * Simulates a loudspeaker, a room and a microphone for tests. FakeAudio answers the backend's
 * calls and hands each signal to the FakeRoom it shares with the test, which delays, filters,
 * scales and adds noise to it. The test steers that room from outside, and one mutex and condition
 * variable coordinate holding, counting and releasing sweeps.
 */
#include "tests/ui/measure/FakeAudio.h"

#include <chrono>
#include <random>

namespace dsp_panel::measure_window::testing {

using z83::measure::AudioError;
using z83::measure::AudioNode;

void FakeRoom::holdSweeps(bool hold) {
    const std::lock_guard lock(mutex_);
    hold_ = hold;
    changed_.notify_all();
}

// Counts calls since the room was made, so callers compare with an earlier calls(); false after
// ten seconds.
bool FakeRoom::waitForCalls(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_ >= count; });
}

int FakeRoom::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<float> FakeRoom::play(const std::vector<float>& signal, std::size_t tailFrames, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Counted before the hold, so a waiting test wakes while the sweep is still held.
    ++calls_;
    changed_.notify_all();
    if (hold_) {
        // The wait gives up the mutex, so holdSweeps() and calls() still work meanwhile.
        changed_.wait(lock, stop, [this] { return !hold_; });
        if (stop.stop_requested())
            throw AudioError(AudioError::Kind::cancelled, {z83::measure::ReasonCode::cancelled, {}});
    }
    std::vector<float> heard(signal.size() + tailFrames, 0.0F);
    // With latency 900 and a tail of 500, a 1000-sample signal keeps its first 600 samples.
    for (std::size_t i = 0; i + latencySamples < heard.size() && i < signal.size(); ++i)
        heard[i + latencySamples] = signal[i];
    z83::measure::filterInPlace(sections, heard);
    std::mt19937 random(11);
    // The distribution needs a positive deviation; the 1 is never drawn from.
    std::normal_distribution<double> noise(0, noiseRms > 0 ? noiseRms : 1);
    // Noise is added after the gain, so a lower gain also lowers the signal-to-noise ratio.
    for (float& sample : heard)
        sample = static_cast<float>(sample * gain + (noiseRms > 0 ? noise(random) : 0.0));
    return heard;
}

z83::measure::AudioNodes FakeAudio::nodes() {
    if (room_->serverGone)
        throw AudioError(AudioError::Kind::noServer, {z83::measure::ReasonCode::noAudioServer, {}});
    return {{AudioNode{"other-output", "Other speaker", 2, false}, AudioNode{"test-speaker", "Test speaker", 2, true}},
            {AudioNode{"test-microphone", "Test microphone", 1, true}}};
}

z83::measure::Recording FakeAudio::playAndRecord(const z83::measure::PlayRecordRequest& request, std::stop_token stop) {
    if (room_->serverGone)
        throw AudioError(AudioError::Kind::noServer, {z83::measure::ReasonCode::noAudioServer, {}});
    if (room_->speakerGone)
        throw AudioError(AudioError::Kind::noSuchNode, {z83::measure::ReasonCode::noSuchOutput,
                                                        {request.output, "\"other-output\" (Other speaker)"}});
    const std::vector<float> signal(request.signal.begin(), request.signal.end());
    z83::measure::Recording recording;
    recording.rate = request.rate;
    recording.samples = room_->play(signal, request.tailFrames, std::move(stop));
    recording.output = AudioNode{request.output, request.output == "test-speaker" ? "Test speaker" : request.output, 2,
                                 request.output == "test-speaker"};
    recording.input = AudioNode{request.input, "Test microphone", 1, true};
    return recording;
}

}  // namespace dsp_panel::measure_window::testing
