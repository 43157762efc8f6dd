#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include <pipewire/pipewire.h>

#include "measure/AudioBackend.h"
#include "measure/pipewire/AudioStream.h"
#include "measure/pipewire/PipeWireNodes.h"

namespace z83::measure {

class PipeWireConnection;

// The two streams of one run, a playback stream linked to the output and a capture stream linked to
// the input, on one connection and so on its one data thread: both are processed in the same graph
// cycles. Made, run and destroyed with the connection's lock held. The process callbacks run on the
// data thread and only touch the atomics and the buffers made before the streams start.
class PlayRecordStreams {
public:
    PlayRecordStreams(PipeWireConnection& connection, const ServerNode& output, const ServerNode& input,
                      const PlayRecordRequest& request);
    PlayRecordStreams(const PlayRecordStreams&) = delete;
    PlayRecordStreams& operator=(const PlayRecordStreams&) = delete;

    // Waits until both streams run, plays the signal and returns the recording; AudioError when a
    // stream does not start, stops delivering or fails, or `stop` is asked.
    [[nodiscard]] std::vector<float> run(const std::stop_token& stop);

private:
    struct Stream {
        PlayRecordStreams* owner = nullptr;
        AudioStream audio;
        int channels = 1;
        std::atomic<unsigned> cycles{0};
        std::string failure;  // set on the loop's thread, read under the lock
    };
    enum Phase : int { kWaiting, kArmed, kPlaying };

    void connect(Stream& stream, const ServerNode& node, bool playback);
    // Why a stream failed, once one has.
    [[nodiscard]] std::optional<Reason> failure() const;
    static void onStateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* error);
    static void onPlaybackProcess(void* data);
    static void onCaptureProcess(void* data);

    PipeWireConnection& connection_;
    std::string outputName_, inputName_;  // the nodes' names, for the reasons
    AudioChannel channel_;
    int rate_;
    std::span<const float> signal_;
    std::size_t played_ = 0;  // the data thread's alone
    std::vector<float> recording_;
    std::atomic<std::size_t> recorded_{0};
    std::atomic<int> phase_{kWaiting};
    Stream playback_, capture_;  // the capture goes first
};

}  // namespace z83::measure
