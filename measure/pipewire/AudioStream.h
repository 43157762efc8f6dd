#pragma once

#include <cstddef>
#include <span>

#include <pipewire/pipewire.h>
#include <spa/param/audio/raw.h>

// What every stream of 32-bit float audio on a connection does the same way: made, listened to, linked in
// one format and destroyed (all with the connection's lock held), and the buffer of each process cycle.
namespace z83::measure {

using StreamProcess = void (*)(void* data);
using StreamStateChanged = void (*)(void* data, pw_stream_state old, pw_stream_state state, const char* error);

// The events of a stream: `process` on every cycle, `stateChanged` (none when null) when its state changes.
[[nodiscard]] pw_stream_events streamEvents(StreamProcess process, StreamStateChanged stateChanged = nullptr);

// One stream of interleaved 32-bit floats with its listener. Destroying it takes it off the server.
class AudioStream {
public:
    AudioStream() = default;
    ~AudioStream() { destroy(); }
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Makes the stream on `core` (taking `properties` over) and hands its `events` (which outlive the stream)
    // `data`; false when the server refuses it.
    bool create(pw_core* core, const char* name, pw_properties* properties, const pw_stream_events& events, void* data);
    // Links the stream to its target in `format` and no other, its buffers mapped and processed on the data
    // thread; false when the server refuses.
    bool link(pw_direction direction, const spa_audio_info_raw& format);
    // Takes the stream off the server (nothing when there is none), so that no callback comes after.
    void destroy();

    [[nodiscard]] pw_stream* get() const { return stream_; }

private:
    pw_stream* stream_ = nullptr;
    spa_hook listener_{};
};

// The buffer of one process cycle: dequeued when made and queued back when it goes, so that every way out
// of a process callback gives it back.
class CycleBuffer {
public:
    explicit CycleBuffer(pw_stream* stream);
    ~CycleBuffer();
    CycleBuffer(const CycleBuffer&) = delete;
    CycleBuffer& operator=(const CycleBuffer&) = delete;

    // Whether the stream had a buffer for this cycle.
    [[nodiscard]] bool dequeued() const { return buffer_ != nullptr; }
    // Whether the cycle has a buffer whose memory can be read or written.
    [[nodiscard]] bool mapped() const;
    // What came in this cycle, interleaved samples within the buffer; nothing without a mapped buffer.
    [[nodiscard]] std::span<const float> received() const;
    // The room for this cycle's sound in `channels` interleaved: as many frames as the buffer holds and the
    // graph asks for; nothing without a mapped buffer.
    [[nodiscard]] std::span<float> room(std::size_t channels) const;
    // Says that the room's first `frames` frames of `channels` hold this cycle's sound.
    void filled(std::size_t frames, std::size_t channels);

private:
    pw_stream* stream_;
    pw_buffer* buffer_;
};

}  // namespace z83::measure
