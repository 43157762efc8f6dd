#pragma once

#include "sim/RegisterModel.h"
#include "ui/model/Coeff.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace z83::sim {

// A room after the device: sections in series, then a delay. Empty, it passes the sound unchanged.
struct Room {
    std::vector<dsp_panel::Coeff> sections;
    std::size_t delayFrames = 0;
};

// What the simulator's audio node does to the sound played into it, as the device would: its current 31
// bands as cookbook sections at the audio rate (the formulas the panel's graph draws), none while the pass
// flag is set, then the volume, then the room. One thread calls process(); any thread may call follow()
// and setRoom(), which take effect at the start of the next process() that finds them, never blocking it.
class SimulatorSound {
public:
    explicit SimulatorSound(double sampleRate);

    // The registers to sound like from now: the working sound's bands and pass flag, and the volume.
    void follow(const Sound& sound, std::uint16_t volume);
    // The same from the whole register model: its working sound and its volume.
    void follow(const RegisterModel& registers);
    void setRoom(Room room);

    // Filters `frames` mono samples from `in` into `out` (the two may be the same buffer).
    void process(const float* in, float* out, std::size_t frames);

    // The sections and gain the next process() applies, for tests: the device's part of the chain.
    std::vector<dsp_panel::Coeff> deviceSections() const;
    double volumeGain() const;

private:
    struct Chain {
        std::vector<dsp_panel::Coeff> sections;  // the device's bands, then the room's
        double gain = 1.0;
        std::size_t delayFrames = 0;
    };
    Chain chainFor() const;  // under mutex_

    const double sampleRate_;
    mutable std::mutex mutex_;
    Sound sound_;
    std::uint16_t volume_ = 240;
    Room room_;
    Chain pending_;
    bool changed_ = true;

    // The audio thread's own.
    Chain chain_;
    std::vector<double> state_;  // two per section (transposed direct form II)
    std::vector<float> delayLine_;
    std::size_t delayCursor_ = 0;
};

}  // namespace z83::sim
