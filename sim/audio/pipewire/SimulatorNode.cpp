#include "sim/audio/pipewire/SimulatorNode.h"

#include "measure/AudioBackend.h"

#include <spa/param/audio/raw.h>

#include <algorithm>
#include <span>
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
    source_.audio.destroy();
    sink_.audio.destroy();
}

void SimulatorNode::connect(Stream& stream, bool sink) {
    static const pw_stream_events sinkEvents = measure::streamEvents(&SimulatorNode::onSinkProcess);
    static const pw_stream_events sourceEvents = measure::streamEvents(&SimulatorNode::onSourceProcess);
    const std::string rate = "1/" + std::to_string(kRate);
    const char* name = sink ? kSinkName : kSourceName;
    // Said mono in the node's properties too: a measurement takes a node that does not say as a stereo pair,
    // and the server's remixing to and from it would cost 6 dB.
    pw_properties* properties = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CLASS, sink ? "Audio/Sink" : "Audio/Source", PW_KEY_NODE_NAME, name,
        PW_KEY_NODE_DESCRIPTION, kDescription, PW_KEY_NODE_VIRTUAL, "true", PW_KEY_NODE_RATE, rate.c_str(),
        PW_KEY_AUDIO_CHANNELS, "1", SPA_KEY_AUDIO_POSITION, "MONO", nullptr);
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = kRate;
    info.channels = 1;
    info.position[0] = SPA_AUDIO_CHANNEL_MONO;
    if (!stream.audio.create(connection_->core(), name, properties, sink ? sinkEvents : sourceEvents, &stream) ||
        !stream.audio.link(sink ? PW_DIRECTION_INPUT : PW_DIRECTION_OUTPUT, info))
        throw measure::AudioError(measure::AudioError::Kind::stopped, refused(sink));
}

void SimulatorNode::onSinkProcess(void* data) {
    auto* stream = static_cast<Stream*>(data);
    SimulatorNode& self = *stream->owner;
    const measure::CycleBuffer buffer(stream->audio.get());
    if (!buffer.mapped())
        return;
    const std::span<const float> in = buffer.received();
    const std::size_t frames = std::min(in.size(), self.scratch_.size());
    self.sound_.process(in.data(), self.scratch_.data(), frames);
    std::size_t written = self.written_;
    // A source that stopped reading loses the oldest sound, never the newest.
    for (std::size_t i = 0; i < frames; ++i)
        self.ring_[written++ % self.ring_.size()] = self.scratch_[i];
    self.written_ = written;
}

void SimulatorNode::onSourceProcess(void* data) {
    auto* stream = static_cast<Stream*>(data);
    SimulatorNode& self = *stream->owner;
    measure::CycleBuffer buffer(stream->audio.get());
    if (!buffer.mapped())
        return;
    const std::span<float> out = buffer.room(1);
    const std::size_t frames = out.size();
    const std::size_t written = self.written_;
    std::size_t read = std::max(self.read_.load(), written > self.ring_.size() ? written - self.ring_.size() : 0);
    // Silence until a whole cycle has come through; from then on the delay stays the same.
    const bool ready = written - read >= frames;
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = ready ? self.ring_[read++ % self.ring_.size()] : 0.0F;
    self.read_ = read;
    buffer.filled(frames, 1);
}

}  // namespace z83::sim
