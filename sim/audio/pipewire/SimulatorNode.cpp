#include "sim/audio/pipewire/SimulatorNode.h"

#include "measure/AudioBackend.h"

#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <array>
#include <string>

namespace z83::sim {

namespace {

// A second of sound between the two sides: far more than any graph cycle.
constexpr std::size_t kRingFrames = SimulatorNode::kRate;

measure::Reason refused(bool sink) {
    return {sink ? measure::ReasonCode::simulatorSinkRefused : measure::ReasonCode::simulatorSourceRefused, {}};
}

}  // namespace

SimulatorNode::SimulatorNode(SimulatorSound& sound, const measure::PipeWireTimeouts& timeouts)
    : sound_(sound),
      connection_(std::make_unique<measure::PipeWireConnection>(timeouts)),
      ring_(kRingFrames, 0.0F),
      scratch_(kRingFrames, 0.0F) {
    sink_.owner = this;
    source_.owner = this;
    const auto held = connection_->lock();
    connect(sink_, true);
    connect(source_, false);
    // The nodes are there once the server has answered what came before.
    connection_->roundTrip();
}

SimulatorNode::~SimulatorNode() {
    const auto held = connection_->lock();
    for (Stream* stream : {&source_, &sink_}) {
        if (stream->stream) {
            spa_hook_remove(&stream->listener);
            pw_stream_destroy(stream->stream);
        }
    }
}

void SimulatorNode::connect(Stream& stream, bool sink) {
    static const pw_stream_events sinkEvents = [] {
        pw_stream_events events{};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.process = &SimulatorNode::onSinkProcess;
        return events;
    }();
    static const pw_stream_events sourceEvents = [] {
        pw_stream_events events = sinkEvents;
        events.process = &SimulatorNode::onSourceProcess;
        return events;
    }();
    const std::string rate = "1/" + std::to_string(kRate);
    const char* name = sink ? kSinkName : kSourceName;
    // Said mono in the node's properties too: a measurement takes a node that does not say as a stereo pair,
    // and the server's remixing to and from it would cost 6 dB.
    pw_properties* properties = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CLASS, sink ? "Audio/Sink" : "Audio/Source", PW_KEY_NODE_NAME, name,
        PW_KEY_NODE_DESCRIPTION, kDescription, PW_KEY_NODE_VIRTUAL, "true", PW_KEY_NODE_RATE, rate.c_str(),
        PW_KEY_AUDIO_CHANNELS, "1", SPA_KEY_AUDIO_POSITION, "MONO", nullptr);
    stream.stream = pw_stream_new(connection_->core(), name, properties);
    if (!stream.stream)
        throw measure::AudioError(measure::AudioError::Kind::stopped, refused(sink));
    pw_stream_add_listener(stream.stream, &stream.listener, sink ? &sinkEvents : &sourceEvents, &stream);

    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = kRate;
    info.channels = 1;
    info.position[0] = SPA_AUDIO_CHANNEL_MONO;
    std::array<uint8_t, 1024> buffer{};
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer.data(), static_cast<uint32_t>(buffer.size()));
    std::array<const spa_pod*, 1> params{spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                    PW_STREAM_FLAG_RT_PROCESS);
    if (pw_stream_connect(stream.stream, sink ? PW_DIRECTION_INPUT : PW_DIRECTION_OUTPUT, PW_ID_ANY, flags,
                          params.data(), static_cast<uint32_t>(params.size())) < 0)
        throw measure::AudioError(measure::AudioError::Kind::stopped, refused(sink));
}

void SimulatorNode::onSinkProcess(void* data) {
    auto* stream = static_cast<Stream*>(data);
    SimulatorNode& self = *stream->owner;
    pw_buffer* buffer = pw_stream_dequeue_buffer(stream->stream);
    if (!buffer)
        return;
    const spa_data& block = buffer->buffer->datas[0];
    if (block.data) {
        const std::size_t offset = std::min(block.chunk->offset, block.maxsize);
        const std::size_t size = std::min<std::size_t>(block.chunk->size, block.maxsize - offset);
        const std::size_t frames = std::min(size / sizeof(float), self.scratch_.size());
        const auto* in = reinterpret_cast<const float*>(static_cast<const uint8_t*>(block.data) + offset);
        self.sound_.process(in, self.scratch_.data(), frames);
        std::size_t written = self.written_;
        // A source that stopped reading loses the oldest sound, never the newest.
        for (std::size_t i = 0; i < frames; ++i)
            self.ring_[written++ % self.ring_.size()] = self.scratch_[i];
        self.written_ = written;
    }
    pw_stream_queue_buffer(stream->stream, buffer);
}

void SimulatorNode::onSourceProcess(void* data) {
    auto* stream = static_cast<Stream*>(data);
    SimulatorNode& self = *stream->owner;
    pw_buffer* buffer = pw_stream_dequeue_buffer(stream->stream);
    if (!buffer)
        return;
    spa_data& block = buffer->buffer->datas[0];
    if (!block.data) {
        pw_stream_queue_buffer(stream->stream, buffer);
        return;
    }
    std::size_t frames = block.maxsize / sizeof(float);
    if (buffer->requested)
        frames = std::min<std::size_t>(frames, buffer->requested);
    auto* out = static_cast<float*>(block.data);
    const std::size_t written = self.written_;
    std::size_t read = std::max(self.read_.load(), written > self.ring_.size() ? written - self.ring_.size() : 0);
    // Silence until a whole cycle has come through; from then on the delay stays the same.
    const bool ready = written - read >= frames;
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = ready ? self.ring_[read++ % self.ring_.size()] : 0.0F;
    self.read_ = read;
    block.chunk->offset = 0;
    block.chunk->stride = sizeof(float);
    block.chunk->size = static_cast<uint32_t>(frames * sizeof(float));
    pw_stream_queue_buffer(stream->stream, buffer);
}

}  // namespace z83::sim
