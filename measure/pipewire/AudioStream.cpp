/*
 * Runs a PipeWire stream of interleaved floats and lends out the buffer of a process cycle.
 * `create` comes before `link`, which connects the stream that `create` made; `destroy` may come
 * at any time. In a process callback a CycleBuffer takes a buffer from the stream, `received` or
 * `room` views its first data block, `filled` records how much was written, and the destructor
 * queues it back.
 */
#include "measure/pipewire/AudioStream.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <spa/param/audio/format-utils.h>

namespace z83::measure {

pw_stream_events streamEvents(StreamProcess process, StreamStateChanged stateChanged) {
    pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.state_changed = stateChanged;
    events.process = process;
    return events;
}

bool AudioStream::create(pw_core* core, const char* name, pw_properties* properties, const pw_stream_events& events,
                         void* data) {
    stream_ = pw_stream_new(core, name, properties);
    if (!stream_)
        return false;
    pw_stream_add_listener(stream_, &listener_, &events, data);
    return true;
}

bool AudioStream::link(pw_direction direction, const spa_audio_info_raw& format) {
    spa_audio_info_raw info = format;
    // The builder writes the format into this array and `params` points into it, so it has to live
    // until pw_stream_connect returns.
    std::array<uint8_t, 1024> buffer{};
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer.data(), static_cast<uint32_t>(buffer.size()));
    std::array<const spa_pod*, 1> params{spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                    PW_STREAM_FLAG_RT_PROCESS);
    return pw_stream_connect(stream_, direction, PW_ID_ANY, flags, params.data(),
                             static_cast<uint32_t>(params.size())) >= 0;
}

void AudioStream::destroy() {
    if (!stream_)
        return;
    // Unhooked first, so that destroying the stream does not call back into the owner's data.
    spa_hook_remove(&listener_);
    pw_stream_destroy(stream_);
    stream_ = nullptr;
}

CycleBuffer::CycleBuffer(pw_stream* stream) : stream_(stream), buffer_(pw_stream_dequeue_buffer(stream)) {}

CycleBuffer::~CycleBuffer() {
    if (buffer_)
        pw_stream_queue_buffer(stream_, buffer_);
}

bool CycleBuffer::mapped() const {
    return buffer_ && buffer_->buffer->datas[0].data;
}

std::span<const float> CycleBuffer::received() const {
    if (!mapped())
        return {};
    const spa_data& block = buffer_->buffer->datas[0];
    // Offset and size are clamped to the block: with maxsize 8192, offset 1024 and size 8000, 7168
    // bytes remain, which is 1792 floats.
    const std::size_t offset = std::min(block.chunk->offset, block.maxsize);
    const std::size_t size = std::min<std::size_t>(block.chunk->size, block.maxsize - offset);
    return {reinterpret_cast<const float*>(static_cast<const uint8_t*>(block.data) + offset), size / sizeof(float)};
}

std::span<float> CycleBuffer::room(std::size_t channels) const {
    if (!mapped())
        return {};
    const spa_data& block = buffer_->buffer->datas[0];
    // Counted in whole frames, so `channels` must not be 0. A block of 8192 bytes holds 1024
    // stereo frames; if 256 are requested, the span has 512 floats. A request of 0 sets no limit.
    std::size_t frames = block.maxsize / (sizeof(float) * channels);
    if (buffer_->requested)
        frames = std::min<std::size_t>(frames, buffer_->requested);
    return {static_cast<float*>(block.data), frames * channels};
}

void CycleBuffer::filled(std::size_t frames, std::size_t channels) {
    if (!mapped())
        return;
    spa_chunk& chunk = *buffer_->buffer->datas[0].chunk;
    const std::size_t stride = sizeof(float) * channels;
    // Chunk sizes are in bytes: 256 stereo frames have a stride of 8 and a size of 2048. `frames`
    // must fit in what `room` gave.
    chunk.offset = 0;
    chunk.stride = static_cast<int32_t>(stride);
    chunk.size = static_cast<uint32_t>(frames * stride);
}

}  // namespace z83::measure
