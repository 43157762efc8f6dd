// The entry point of z83-sim-audio-pipewire.so: the simulator's sink and source with the sound they follow.
#include "sim/audio/RoomText.h"
#include "sim/audio/SimulatorAudio.h"
#include "sim/audio/SimulatorSound.h"
#include "sim/audio/pipewire/SimulatorNode.h"

namespace {

class NodeAudio final : public z83::sim::SimulatorAudio {
public:
    NodeAudio() : node_(sound_) {}
    void follow(const z83::sim::RegisterModel& registers) override { sound_.follow(registers); }
    std::string setRoom(const std::string& text) override {
        auto room = z83::sim::readRoom(text, z83::sim::SimulatorNode::kRate);
        if (auto* failure = std::get_if<std::string>(&room))
            return *failure;
        sound_.setRoom(std::get<z83::sim::Room>(std::move(room)));
        return {};
    }

private:
    // Declared first: the node plays through it until it is gone.
    z83::sim::SimulatorSound sound_{z83::sim::SimulatorNode::kRate};
    z83::sim::SimulatorNode node_;
};

}  // namespace

// A C symbol, named as kCreateSimulatorAudioSymbol says.
extern "C" __attribute__((visibility("default"))) z83::sim::SimulatorAudio*
z83_create_simulator_audio(  // NOLINT(readability-identifier-naming)
    std::string* error) {
    try {
        return new NodeAudio;
    } catch (const std::exception& failure) {
        if (error != nullptr)
            *error = failure.what();
        return nullptr;
    }
}
