#pragma once

#include "sim/audio/SimulatorAudio.h"

#include <memory>
#include <string>

namespace z83 {

namespace sim {
class Simulator;
}

// The built-in simulator's audio node for the window (--simulator): loaded from its module only when a
// Measure window opens or --simulator-audio asks, so the panel's start-up loads no libpipewire; once
// running it follows the simulator's registers, so a measurement hears the bands the panel sets.
class SimulatorAudioHost {
public:
    explicit SimulatorAudioHost(sim::Simulator& simulator);
    ~SimulatorAudioHost();  // stops following, then takes the node off the server
    SimulatorAudioHost(const SimulatorAudioHost&) = delete;
    SimulatorAudioHost& operator=(const SimulatorAudioHost&) = delete;

    // Loads the module and offers the node the first time; empty when it runs, else why not (a later
    // call tries again).
    std::string start();
    [[nodiscard]] bool running() const { return audio_ != nullptr; }
    // A room after the device (z83-sim's --room text); the reason when it is none or the node is not running.
    std::string setRoom(const std::string& text);

private:
    sim::Simulator& simulator_;
    std::unique_ptr<sim::SimulatorAudio> audio_;
};

}  // namespace z83
