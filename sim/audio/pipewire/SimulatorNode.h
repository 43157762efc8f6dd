#pragma once

#include "measure/pipewire/AudioStream.h"
#include "measure/pipewire/PipeWireConnection.h"
#include "sim/audio/SimulatorSound.h"

#include <pipewire/pipewire.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace z83::sim {

// The simulator on the audio server: a sink and a source both described "Z83 simulator". What is played
// into the sink comes out of the source as `sound` makes it (the device's bands, pass flag and volume, then
// the room), one graph cycle later. A measurement of the simulator plays to the one and records the other.
// The node keeps `sound` by reference; it must outlive the node. Destroying the node takes both off the
// server before it returns.
class SimulatorNode {
public:
    static constexpr const char* kDescription = "Z83 simulator";
    static constexpr const char* kSinkName = "z83-simulator-sink";
    static constexpr const char* kSourceName = "z83-simulator-source";
    // The rate the node asks the graph for, and at which `sound` must be made.
    static constexpr int kRate = 48000;

    // Connects and offers the two nodes; measure::AudioError when no server answers or it refuses them.
    explicit SimulatorNode(SimulatorSound& sound, const measure::PipeWireTimeouts& timeouts = {});
    ~SimulatorNode();
    SimulatorNode(const SimulatorNode&) = delete;
    SimulatorNode& operator=(const SimulatorNode&) = delete;

private:
    struct Stream {
        SimulatorNode* owner = nullptr;
        measure::AudioStream audio;
    };
    void connect(Stream& stream, bool sink);
    static void onSinkProcess(void* data);
    static void onSourceProcess(void* data);

    SimulatorSound& sound_;
    std::unique_ptr<measure::PipeWireConnection> connection_;
    // From the sink's cycle to the source's: both run on the connection's one data thread, in either
    // order within a cycle; the source gives silence until a cycle's worth has come through.
    std::vector<float> ring_;
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> read_{0};
    std::vector<float> scratch_;
    Stream sink_, source_;
};

}  // namespace z83::sim
