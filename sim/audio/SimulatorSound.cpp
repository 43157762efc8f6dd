/*
 * Filters mono sound through biquad sections, a gain and a delay. Control calls rebuild pending_
 * under the mutex and raise changed_; process() copies it into its own chain_ when it gets the
 * lock without waiting, and otherwise plays on with the old chain until a later call. The filter
 * memory and the delay line belong to process() alone and are used without the lock.
 */
#include "sim/audio/SimulatorSound.h"

#include "host/protocol/ValueTables.h"
#include "ui/model/BiquadDesign.h"

#include <cmath>

namespace z83::sim {

SimulatorSound::SimulatorSound(double sampleRate) : sampleRate_(sampleRate) {
    std::lock_guard lock(mutex_);
    pending_ = chainFor();
}

void SimulatorSound::follow(const Sound& sound, std::uint16_t volume) {
    std::lock_guard lock(mutex_);
    // An equal sound needs no rebuild once the audio side has taken the last one.
    if (sound == sound_ && volume == volume_ && !changed_)
        return;
    sound_ = sound;
    volume_ = volume;
    pending_ = chainFor();
    changed_ = true;
}

void SimulatorSound::follow(const RegisterModel& registers) {
    follow(registers.sound(), registers.extensionRegister(0));
}

void SimulatorSound::setRoom(Room room) {
    std::lock_guard lock(mutex_);
    room_ = std::move(room);
    pending_ = chainFor();
    changed_ = true;
}

std::vector<dsp_panel::Coeff> SimulatorSound::deviceSections() const {
    std::lock_guard lock(mutex_);
    std::vector<dsp_panel::Coeff> sections = pending_.sections;
    // chainFor() puts the room's sections last, so cutting off their count leaves the device's.
    sections.resize(sections.size() - room_.sections.size());
    return sections;
}

double SimulatorSound::volumeGain() const {
    std::lock_guard lock(mutex_);
    return pending_.gain;
}

SimulatorSound::Chain SimulatorSound::chainFor() const {
    Chain chain;
    // The pass flag 1 takes the equaliser out of the chain; the volume stays.
    if (sound_.pass != 1) {
        for (const Band& band : sound_.bands) {
            const auto freq = ValueTables::getFreq(band.freq);
            const auto gain = ValueTables::getGain(band.gain);
            const auto q = ValueTables::getQ(band.q);
            if (!freq || !gain || !q)
                continue;  // an index the tables lack: the device keeps such a band flat
            chain.sections.push_back(
                dsp_panel::BiquadDesign::getSectionsMatrix(*gain, *freq, *q, band.type, sampleRate_));
        }
    }
    chain.sections.insert(chain.sections.end(), room_.sections.begin(), room_.sections.end());
    // Decibels to an amplitude factor: -20 dB gives 0.1, 0 dB gives 1.
    chain.gain = std::pow(10.0, static_cast<double>(ValueTables::getVolume(volume_)) / 20.0);
    chain.delayFrames = room_.delayFrames;
    return chain;
}

void SimulatorSound::process(const float* in, float* out, std::size_t frames) {
    if (std::unique_lock lock(mutex_, std::try_to_lock); lock.owns_lock() && changed_) {
        chain_ = pending_;
        changed_ = false;
        // The sections' memory is kept where the count stays, so a band edit does not click.
        state_.resize(2 * chain_.sections.size(), 0.0);
        // An unchanged length keeps the sound already in the delay line.
        if (delayLine_.size() != chain_.delayFrames) {
            delayLine_.assign(chain_.delayFrames, 0.0F);
            delayCursor_ = 0;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        double x = in[i];
        for (std::size_t s = 0; s < chain_.sections.size(); ++s) {
            const dsp_panel::Coeff& c = chain_.sections[s];
            double& z1 = state_[2 * s];
            double& z2 = state_[2 * s + 1];
            const double y = c.b0 * x + z1;
            // z1 needs the old z2, so it is updated first. Nothing divides by a0: the coefficients
            // must come normalised.
            z1 = c.b1 * x - c.a1 * y + z2;
            z2 = c.b2 * x - c.a2 * y;
            x = y;
        }
        auto sample = static_cast<float>(x * chain_.gain);
        if (!delayLine_.empty()) {
            // The slot holds the sample stored one full round ago, so a line of 120 slots delays
            // by 120 frames, with zeros coming out during the first round.
            std::swap(sample, delayLine_[delayCursor_]);
            delayCursor_ = (delayCursor_ + 1) % delayLine_.size();
        }
        out[i] = sample;
    }
}

}  // namespace z83::sim
