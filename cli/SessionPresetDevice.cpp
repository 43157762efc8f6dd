/*
 * Reads and writes a device's sound as register values through one DeviceSession. The write
 * methods hand a value to the session's writer and return; select and save settle the session
 * afterwards, and a problem found there is thrown. A download counts as arrived when its answer
 * counter differs from a state taken before the request, so that state has to be read first.
 */
#include "cli/SessionPresetDevice.h"

#include "host/link/ConnectCodes.h"
#include "host/protocol/Bytes.h"
#include "host/protocol/DynamicsStages.h"
#include "host/protocol/Registers.h"

namespace z83::cli {

namespace {

namespace backup = dsp_panel::device_backup;

constexpr std::size_t kEqBlockSize = kEqHeaderSize + backup::kBandCount * kBandRecordSize;
// The extension answer: one value for each register, the volume first.
constexpr std::size_t kExtensionBlockSize = 2 * (backup::kDynamicsRegisterCount + 1);

}  // namespace

backup::PresetSound SessionPresetDevice::soundOf(const DeviceState& state) {
    // The reads below use fixed offsets, so short blocks are refused before the first of them.
    if (state.eqBlock.size() < kEqBlockSize || state.extensionBlock.size() < kExtensionBlockSize)
        throw SessionProblem{kDeviceNotAnsweringCode, state.port};
    backup::PresetSound sound;
    sound.bypassed = readU16(state.eqBlock, 2) == 1;
    for (std::size_t b = 0; b < sound.bands.size(); ++b) {
        const std::size_t at = kEqHeaderSize + b * kBandRecordSize;
        sound.bands[b] = {readU16(state.eqBlock, at), readU16(state.eqBlock, at + 2), readU16(state.eqBlock, at + 4),
                          readU16(state.eqBlock, at + 6), readU16(state.eqBlock, at + 8)};
    }
    // The volume fills the first two bytes, so register 0 lies at byte 2 and register 1 at byte 4.
    for (std::size_t r = 0; r < sound.dynamics.size(); ++r)
        sound.dynamics[r] = readU16(state.extensionBlock, 2 * (r + 1));
    return sound;
}

void SessionPresetDevice::settle() {
    if (auto problem = session_.settle())
        throw *problem;
}

DeviceState SessionPresetDevice::downloaded(const DeviceState& before) {
    settle();
    DeviceState after = session_.state();
    // One unchanged counter is enough to fail; otherwise a block left from the preset before could
    // pass for the new one.
    if (after.eqAnswers == before.eqAnswers || after.extensionAnswers == before.extensionAnswers ||
        after.presetAnswers == before.presetAnswers)
        throw SessionProblem{kDeviceNotAnsweringCode, after.port};
    return after;
}

backup::DeviceSnapshot SessionPresetDevice::current() {
    DeviceState state = session_.state();
    // Nothing sets fresh_ back to true, so after the first change each call downloads again.
    if (!fresh_) {
        session_.download();
        state = downloaded(state);
    }
    const auto sound = soundOf(state);
    return {state.preset.value_or(-1), sound, readU16(state.extensionBlock, 0)};
}

backup::PresetSound SessionPresetDevice::select(int preset) {
    fresh_ = false;
    const DeviceState before = session_.state();
    session_.writer().setPresetsIndex(preset);
    const DeviceState after = downloaded(before);
    // A preset number that is missing also differs from the one asked for and throws.
    if (after.preset != preset)
        throw SessionProblem{kPresetNotSwitched, after.port};
    return soundOf(after);
}

void SessionPresetDevice::writeBand(int index, const backup::BandRegisters& band) {
    fresh_ = false;
    session_.writer().setEqGainIndex(index, band.type, band.freq, band.gain, band.q, band.s);
}

void SessionPresetDevice::writeBypass(bool bypassed) {
    fresh_ = false;
    session_.writer().setEqEnable(bypassed);
}

void SessionPresetDevice::writeVolume(int volume) {
    fresh_ = false;
    session_.writer().setVolumeIndex(volume);
}

void SessionPresetDevice::writeDynamics(int reg, int value) {
    fresh_ = false;
    // The caller has a register number but the writer wants a stage and a field, so the layouts
    // are searched for the pair that owns the register.
    for (const auto stage : {DynamicsStageId::Drcdre, DynamicsStageId::Compressor, DynamicsStageId::Limiter}) {
        const auto& layout = dynamicsStage(stage);
        for (const auto field : kDynamicsFields) {
            if (layout.has(field) && layout.registerOf(field) == reg) {
                session_.writer().setDynamics(stage, field, value);
                return;
            }
        }
    }
}

void SessionPresetDevice::save(int preset) {
    fresh_ = false;
    session_.writer().savePresetsIndex(preset);
    // Waits here, so that the writes before the save are settled with it.
    settle();
}

}  // namespace z83::cli
