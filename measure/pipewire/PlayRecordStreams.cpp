/*
 * Plays a signal into one PipeWire node while recording another, and returns as many samples as
 * the signal and its tail together. The constructor creates and links both streams; run() waits
 * until each has completed two cycles, arms the phase, then sleeps until the recording is full or
 * something fails. The playback callback turns armed into playing in the cycle where it writes the
 * first sample, and the capture callback stores nothing until it sees that. The callbacks report
 * back to run() through atomic counters, and stream failures arrive as text set by the state
 * callback.
 */
#include "measure/pipewire/PlayRecordStreams.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>

#include <spa/debug/types.h>
#include <spa/param/audio/type-info.h>

#include "measure/Texts.h"
#include "measure/pipewire/PipeWireConnection.h"

namespace z83::measure {

namespace {

using Clock = std::chrono::steady_clock;

// A node that does not say how many channels it has is taken as the desktop's usual stereo pair.
constexpr int kUnsaidChannels = 2;
// Cycles each stream must have run before the signal starts: the links are made and the data flows.
constexpr unsigned kCyclesBeforeStart = 2;

// Divides as a double, so 2500 ms becomes 2.5 and not 2.
std::string seconds(std::chrono::milliseconds duration) {
    return texts::number(static_cast<double>(duration.count()) / 1000.0, 1);
}

// The format both ends agree on: 32-bit floats at the request's rate, the node's own channels, so
// that nothing is mixed on the way.
spa_audio_info_raw formatFor(const ServerNode& node, int rate) {
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = static_cast<uint32_t>(rate);
    // A count of zero or less becomes 2. The upper limit keeps the index into info.position inside
    // that fixed array.
    info.channels = static_cast<uint32_t>(std::clamp(node.node.channels > 0 ? node.node.channels : kUnsaidChannels, 1,
                                                     static_cast<int>(SPA_AUDIO_MAX_CHANNELS)));
    std::vector<std::string> positions = node.positions;
    // The fallback suits one or two channels only. A six-channel node that names two positions
    // gets FL and FR here, still does not match six, and so goes out unpositioned below.
    if (positions.size() != info.channels)
        positions = info.channels == 1 ? std::vector<std::string>{"MONO"} : std::vector<std::string>{"FL", "FR"};
    if (positions.size() != info.channels) {
        info.flags |= SPA_AUDIO_FLAG_UNPOSITIONED;
        return info;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A single unknown name marks the whole layout as unpositioned, whatever was found before
        // it.
        const uint32_t id = spa_debug_type_find_type_short(spa_type_audio_channel, positions[i].c_str());
        if (id == SPA_ID_INVALID) {
            info.flags |= SPA_AUDIO_FLAG_UNPOSITIONED;
            break;
        }
        info.position[i] = id;
    }
    return info;
}

}  // namespace

// The recording gets its full size here, since the capture callback writes by index and must not
// allocate: 48000 signal samples and a tail of 24000 give 72000. signal_ is only a view, so the
// request's samples must outlive this object.
PlayRecordStreams::PlayRecordStreams(PipeWireConnection& connection, const ServerNode& output, const ServerNode& input,
                                     const PlayRecordRequest& request)
    : connection_(connection),
      outputName_(output.node.name),
      inputName_(input.node.name),
      channel_(request.channel),
      rate_(request.rate),
      signal_(request.signal),
      recording_(request.signal.size() + request.tailFrames, 0.0F) {
    // Both owners are set before either stream is connected, because the callbacks reach this
    // object through them.
    playback_.owner = this;
    capture_.owner = this;
    connect(playback_, output, true);
    connect(capture_, input, false);
}

void PlayRecordStreams::connect(Stream& stream, const ServerNode& node, bool playback) {
    // Static, because PipeWire keeps a pointer to an event table and does not copy it. Sharing the
    // tables between runs is fine: what belongs to one run comes in through the data pointer.
    static const pw_stream_events playbackEvents =
        streamEvents(&PlayRecordStreams::onPlaybackProcess, &PlayRecordStreams::onStateChanged);
    static const pw_stream_events captureEvents =
        streamEvents(&PlayRecordStreams::onCaptureProcess, &PlayRecordStreams::onStateChanged);
    const std::string rate = "1/" + std::to_string(rate_);
    pw_properties* properties = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, playback ? "Playback" : "Capture", PW_KEY_MEDIA_ROLE,
        "Production", PW_KEY_NODE_NAME, playback ? "z83-measure-playback" : "z83-measure-capture",
        PW_KEY_NODE_DESCRIPTION, playback ? "Tarn DSP measurement (sweep)" : "Tarn DSP measurement (microphone)",
        PW_KEY_TARGET_OBJECT, node.node.name.c_str(),
        // A measurement never moves to another device when its own goes away.
        PW_KEY_NODE_DONT_RECONNECT, "true",
        // Nothing is mixed or resampled to another layout: the channels are the node's own.
        PW_KEY_STREAM_DONT_REMIX, "true", PW_KEY_NODE_RATE, rate.c_str(), nullptr);
    if (!stream.audio.create(connection_.core(), playback ? "z83-measure-playback" : "z83-measure-capture", properties,
                             playback ? playbackEvents : captureEvents, &stream))
        throw AudioError(AudioError::Kind::stopped, {ReasonCode::streamRefused, {node.node.name}});
    const spa_audio_info_raw info = formatFor(node, rate_);
    // Stored before link(), since the process callbacks divide by it and may run once the stream
    // is linked.
    stream.channels = static_cast<int>(info.channels);
    if (!stream.audio.link(playback ? PW_DIRECTION_OUTPUT : PW_DIRECTION_INPUT, info))
        throw AudioError(AudioError::Kind::stopped, {ReasonCode::linkRefused, {node.node.name}});
}

std::optional<Reason> PlayRecordStreams::failure() const {
    if (!playback_.failure.empty())
        return Reason{ReasonCode::outputFailed, {outputName_, playback_.failure}};
    if (!capture_.failure.empty())
        return Reason{ReasonCode::inputFailed, {inputName_, capture_.failure}};
    return std::nullopt;
}

std::vector<float> PlayRecordStreams::run(const std::stop_token& stop) {
    const PipeWireTimeouts& timeouts = connection_.timeouts();
    // A failure also ends the wait, so a broken stream is reported at once and not after the whole
    // start timeout. That is why failure() is asked again after the wait.
    const auto running = [&] {
        return (playback_.cycles >= kCyclesBeforeStart && capture_.cycles >= kCyclesBeforeStart) ||
               failure().has_value();
    };
    if (!connection_.waitUntil(running, Clock::now() + timeouts.start, stop)) {
        // When both streams are silent, the output is the one named.
        throw AudioError(AudioError::Kind::stopped,
                         playback_.cycles < kCyclesBeforeStart
                             ? Reason{ReasonCode::outputSilent, {outputName_, seconds(timeouts.start)}}
                             : Reason{ReasonCode::inputSilent, {inputName_, seconds(timeouts.start)}});
    }
    if (auto failed = failure())
        throw AudioError(AudioError::Kind::stopped, std::move(*failed));

    // Until this store the playback callback writes silence and the capture callback discards its
    // input, though both count their cycles.
    phase_ = kArmed;
    const std::size_t total = recording_.size();
    // Each pass waits for new samples only, so the stall timeout limits the gap between deliveries
    // and not the length of the recording.
    while (recorded_ < total) {
        const std::size_t before = recorded_;
        const bool moved = connection_.waitUntil([&] { return recorded_ != before || failure().has_value(); },
                                                 Clock::now() + timeouts.stall, stop);
        // Checked before the loop condition, so a failure wins even if the recording filled up
        // during the same wait.
        if (auto failed = failure())
            throw AudioError(AudioError::Kind::stopped, std::move(*failed));
        if (!moved)
            throw AudioError(AudioError::Kind::stopped,
                             {ReasonCode::soundStopped, {inputName_, seconds(timeouts.stall)}});
    }
    return recording_;
}

void PlayRecordStreams::onStateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* error) {
    auto* stream = static_cast<Stream*>(data);
    // The text must never be empty, because failure() takes an empty string to mean that the
    // stream is well.
    if (state == PW_STREAM_STATE_ERROR)
        stream->failure = error && *error ? error : "an error of the audio server";
    else if (state == PW_STREAM_STATE_UNCONNECTED && old != PW_STREAM_STATE_UNCONNECTED)
        stream->failure = "it went away";
    else
        return;
    stream->owner->connection_.wake();
}

void PlayRecordStreams::onPlaybackProcess(void* data) {
    auto* stream = static_cast<Stream*>(data);
    PlayRecordStreams& self = *stream->owner;
    CycleBuffer buffer(stream->audio.get());
    if (!buffer.mapped())
        return;
    const auto channels = static_cast<std::size_t>(stream->channels);
    const std::span<float> out = buffer.room(channels);
    const std::size_t frames = out.size() / channels;
    // A failed exchange puts the current phase into this variable. So kWaiting gives silence,
    // kArmed becomes kPlaying and starts the signal, and kPlaying carries on with it.
    int expected = kArmed;
    // The cycle that plays the first sample also starts the recording (this cycle or, when the
    // capture ran first, the next one).
    const bool playing = self.phase_.compare_exchange_strong(expected, kPlaying) || expected == kPlaying;
    // A right-channel request on a mono node falls back to its only channel.
    const std::size_t target = self.channel_ == AudioChannel::right && channels > 1 ? 1 : 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Advances once per frame, not per channel. After the last sample the stream goes on with
        // zeros, which covers the tail.
        const float value = playing && self.played_ < self.signal_.size() ? self.signal_[self.played_++] : 0.0F;
        for (std::size_t c = 0; c < channels; ++c)
            out[frame * channels + c] = (self.channel_ == AudioChannel::both || c == target) ? value : 0.0F;
    }
    buffer.filled(frames, channels);
    ++stream->cycles;
}

void PlayRecordStreams::onCaptureProcess(void* data) {
    auto* stream = static_cast<Stream*>(data);
    PlayRecordStreams& self = *stream->owner;
    const CycleBuffer buffer(stream->audio.get());
    if (!buffer.dequeued())
        return;
    if (buffer.mapped() && self.phase_ == kPlaying) {
        const auto channels = static_cast<std::size_t>(stream->channels);
        const std::span<const float> in = buffer.received();
        const std::size_t frames = in.size() / channels;
        // Counted locally and published once after the loop, so run() never sees a count ahead of
        // the samples written.
        std::size_t recorded = self.recorded_;
        // With one channel both picks are the same sample, and the average for both channels is
        // 0.5 * (x + x) = x.
        const std::size_t second = channels > 1 ? 1 : 0;
        for (std::size_t frame = 0; frame < frames && recorded < self.recording_.size(); ++frame) {
            const float* sample = in.data() + frame * channels;
            switch (self.channel_) {
            case AudioChannel::left:
                self.recording_[recorded++] = sample[0];
                break;
            case AudioChannel::right:
                self.recording_[recorded++] = sample[second];
                break;
            case AudioChannel::both:
                self.recording_[recorded++] = 0.5F * (sample[0] + sample[second]);
                break;
            }
        }
        self.recorded_ = recorded;
    }
    // Counted for an unmapped buffer too, unlike in playback.
    ++stream->cycles;
}

}  // namespace z83::measure
