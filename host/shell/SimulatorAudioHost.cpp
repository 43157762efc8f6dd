/*
 * Creates the simulator's audio node on demand and feeds it register changes, with audio_ marking
 * whether both are in place.
 */
#include "host/shell/SimulatorAudioHost.h"

#include "sim/Simulator.h"
#include "ui/DspPanel.h"

#include <exception>

namespace z83 {

SimulatorAudioHost::SimulatorAudioHost(sim::Simulator& simulator) : simulator_(simulator) {}

SimulatorAudioHost::~SimulatorAudioHost() {
    // The listener holds a raw pointer to the node, so it is cleared before audio_ is destroyed
    // with the members.
    if (audio_)
        simulator_.setRegisterListener({});
}

std::string SimulatorAudioHost::start() {
    if (audio_)
        return {};
    try {
        auto* create = reinterpret_cast<sim::CreateSimulatorAudio>(
            dsp_panel::moduleSymbol(sim::kSimulatorAudioModule, sim::kCreateSimulatorAudioSymbol));
        std::string failure;
        audio_.reset(create(&failure));
        // No listener is set on this path, and audio_ stays empty for the next attempt.
        if (!audio_)
            return failure;
    } catch (const std::exception& failure) {
        return failure.what();
    }
    simulator_.setRegisterListener(
        [audio = audio_.get()](const sim::RegisterModel& registers) { audio->follow(registers); });
    return {};
}

std::string SimulatorAudioHost::setRoom(const std::string& text) {
    return audio_ ? audio_->setRoom(text) : std::string("the simulator's audio node does not run");
}

}  // namespace z83
