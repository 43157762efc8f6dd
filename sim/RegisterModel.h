#pragma once

#include "device/DeviceFacts.h"

#include <array>
#include <cstdint>
#include <vector>

namespace z83::sim {

using device::kBandCount;
using device::kFirstUserPreset;
using device::kLastUserPreset;
using device::kOffPreset;
using device::kPresetCount;
inline constexpr int kExtensionRegisterCount = 13;  // 0 volume, 1 to 12 the dynamics

// One equaliser band as the device stores it: every field a device index.
struct Band {
    std::uint16_t type = 0;
    std::uint16_t freq = 0;
    std::uint16_t gain = 0;
    std::uint16_t q = 0;
    std::uint16_t s = 0;
    bool operator==(const Band&) const = default;
};

// What a preset holds: the bands, the pass flag and the dynamics registers 1 to 12.
struct Sound {
    std::array<Band, kBandCount> bands{};
    std::uint16_t pass = 0;
    std::array<std::uint16_t, kExtensionRegisterCount - 1> dynamics{};
    bool operator==(const Sound&) const = default;
};

// The registers of the Z83's DSP and its 18 presets (0 to 6 built in, 7 to 16 saved by the
// user, 17 OFF). The volume belongs to the device, not to a preset.
class RegisterModel {
public:
    RegisterModel();

    const Sound& sound() const { return sound_; }
    const Sound& preset(int number) const { return presets_.at(static_cast<std::size_t>(number)); }
    int activePreset() const { return activePreset_; }
    std::uint16_t extensionRegister(int reg) const;

    // Each returns false (and changes nothing) for an address or value the device refuses.
    bool writeBand(const std::vector<std::uint8_t>& payload);  // the 12-byte band payload
    void writePass(std::uint16_t pass) { sound_.pass = pass; }
    bool writeExtension(int reg, std::uint16_t value);
    bool selectPreset(int number);
    bool savePreset(int number);  // user presets only

    // The download answers' payloads: 4 + 31 x 10 bytes, and 26 bytes.
    std::vector<std::uint8_t> eqBlock() const;
    std::vector<std::uint8_t> extensionBlock() const;

private:
    Sound sound_;
    std::uint16_t volume_;
    int activePreset_;
    std::array<Sound, kPresetCount> presets_;
};

}  // namespace z83::sim
