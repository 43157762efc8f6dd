#pragma once

#include "sim/RegisterModel.h"

#include <string>

namespace z83::sim {

// The simulator's audio node as a program that loads it on demand sees it: the module
// z83-sim-audio-pipewire.so offers the sink and the source "Z83 simulator" (SimulatorNode) and sounds
// like the registers it is told to follow. Destroying it takes the nodes off the audio server.
class SimulatorAudio {
public:
    virtual ~SimulatorAudio() = default;
    // Thread-safe and quick: the simulator's register listener calls it with its lock held.
    virtual void follow(const RegisterModel& registers) = 0;
    // A room after the device, written as z83-sim's --room takes it ("peaking 63 10 4; delay 2.5"); the
    // reason when the text is not one, else empty.
    virtual std::string setRoom(const std::string& text) = 0;
};

// The module's entry point, found with dlsym under kCreateSimulatorAudioSymbol: the node, or null with
// the reason in `error` (no audio server, the server refused the nodes). The caller owns the result.
using CreateSimulatorAudio = SimulatorAudio* (*)(std::string* error);
inline constexpr const char* kCreateSimulatorAudioSymbol = "z83_create_simulator_audio";
inline constexpr const char* kSimulatorAudioModule = "z83-sim-audio-pipewire.so";

}  // namespace z83::sim
