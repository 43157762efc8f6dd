/*
 * Keeps a working sound beside the stored presets. Register writes change the working sound alone;
 * savePreset() copies it into a user slot, and selectPreset() overwrites it, which discards
 * unsaved changes. There is no lock here, so callers on several threads must serialise access.
 */
#include "sim/RegisterModel.h"

#include "host/protocol/Bytes.h"
#include "host/protocol/Registers.h"
#include "sim/Presets.h"

namespace z83::sim {

namespace {

constexpr std::size_t kBandPayloadSize = 12;

}  // namespace

RegisterModel::RegisterModel() : volume_(kInitialVolume), activePreset_(0) {
    for (int p = 0; p < kPresetCount; ++p)
        presets_[static_cast<std::size_t>(p)] = p < kBuiltInPresetCount ? builtInSound(p) : flatSound();
    // Copied after the loop has filled the presets, to match the active preset 0.
    sound_ = presets_[0];
}

std::uint16_t RegisterModel::extensionRegister(int reg) const {
    if (reg == 0)
        return volume_;
    // Register 1 is element 0. at() throws for a number outside 1 to 12, negative ones included,
    // as they become huge when unsigned.
    return sound_.dynamics.at(static_cast<std::size_t>(reg - 1));
}

bool RegisterModel::writeBand(const std::vector<std::uint8_t>& payload) {
    // The exact length keeps the last read, at offset 10, within the 12 bytes.
    if (payload.size() != kBandPayloadSize)
        return false;
    const int index = readU16(payload, 0);
    if (index >= kBandCount)
        return false;
    sound_.bands[static_cast<std::size_t>(index)] = {readU16(payload, 2), readU16(payload, 4), readU16(payload, 6),
                                                     readU16(payload, 8), readU16(payload, 10)};
    return true;
}

bool RegisterModel::writeExtension(int reg, std::uint16_t value) {
    if (reg < 0 || reg >= kExtensionRegisterCount)
        return false;
    if (reg == 0)
        volume_ = value;
    else
        sound_.dynamics[static_cast<std::size_t>(reg - 1)] = value;
    return true;
}

bool RegisterModel::selectPreset(int number) {
    if (number < 0 || number >= kPresetCount)
        return false;
    activePreset_ = number;
    sound_ = presets_[static_cast<std::size_t>(number)];
    return true;
}

bool RegisterModel::savePreset(int number) {
    // Built-in presets and OFF stay as constructed. Saving does not make the slot active.
    if (number < kFirstUserPreset || number > kLastUserPreset)
        return false;
    presets_[static_cast<std::size_t>(number)] = sound_;
    return true;
}

std::vector<std::uint8_t> RegisterModel::eqBlock() const {
    std::vector<std::uint8_t> block;
    block.reserve(4 + kBandCount * kBandRecordSize);
    // The band count takes bytes 0 and 1, which puts the pass flag at byte 2, where
    // LinkPresetDevice::soundOf() reads it.
    appendU16(block, kBandCount);
    appendU16(block, sound_.pass);
    for (const Band& band : sound_.bands) {
        for (std::uint16_t field : {band.type, band.freq, band.gain, band.q, band.s})
            appendU16(block, field);
    }
    return block;
}

std::vector<std::uint8_t> RegisterModel::extensionBlock() const {
    std::vector<std::uint8_t> block;
    block.reserve(2 * kExtensionRegisterCount);
    for (int reg = 0; reg < kExtensionRegisterCount; ++reg)
        appendU16(block, extensionRegister(reg));
    return block;
}

}  // namespace z83::sim
