/*
 * Carries out the steps of a backup or restore over a TransferLink and turns a missing or wrong
 * answer into a thrown LinkProblem. A read copies the answer counters, asks for a download or a
 * preset switch, settles, and decodes the blocks once all three counters have moved. Band, bypass,
 * volume and dynamics writes return without waiting, so their failure shows at the next settle, in
 * save(), select() or a downloading current().
 */
#include "host/transfer/LinkPresetDevice.h"

#include <future>

#include "host/link/ConnectCodes.h"
#include "host/link/DeviceWriter.h"
#include "host/link/SerialProvider.h"
#include "host/protocol/Bytes.h"
#include "host/protocol/DynamicsStages.h"
#include "host/protocol/Registers.h"

namespace z83 {

namespace {

namespace backup = dsp_panel::device_backup;

constexpr std::size_t kEqBlockSize = kEqHeaderSize + backup::kBandCount * kBandRecordSize;
// The extension answer: one value for each register, the volume first.
constexpr std::size_t kExtensionBlockSize = 2 * (backup::kDynamicsRegisterCount + 1);

}  // namespace

std::optional<LinkProblem> settleWrites(SerialProvider& provider, std::chrono::milliseconds patience,
                                        const std::string& port, std::uint64_t unconfirmedBefore) {
    auto settled = provider.writesSettled();
    // The wait has to come first, because get() alone would block without a limit.
    if (settled.wait_for(patience) != std::future_status::ready)
        return LinkProblem{kLinkTimedOut, port};
    try {
        // The result counts unconfirmed writes. With 2 lost beforehand, a result of 2 passes and a
        // result of 3 is a problem. A promise dropped without a value throws future_error and ends
        // as the same problem.
        if (settled.get() <= unconfirmedBefore)
            return std::nullopt;
    } catch (const std::future_error&) {}
    return LinkProblem{kDeviceNotAnsweringCode, port};
}

backup::PresetSound LinkPresetDevice::soundOf(const DownloadAnswers& answers) {
    // Both lengths are checked before any offset is read. Longer blocks pass and their extra bytes
    // are ignored.
    if (answers.eqBlock.size() < kEqBlockSize || answers.extensionBlock.size() < kExtensionBlockSize)
        throw LinkProblem{kDeviceNotAnsweringCode, answers.port};
    backup::PresetSound sound;
    sound.bypassed = readU16(answers.eqBlock, 2) == 1;
    for (std::size_t b = 0; b < sound.bands.size(); ++b) {
        const std::size_t at = kEqHeaderSize + b * kBandRecordSize;
        sound.bands[b] = {readU16(answers.eqBlock, at), readU16(answers.eqBlock, at + 2),
                          readU16(answers.eqBlock, at + 4), readU16(answers.eqBlock, at + 6),
                          readU16(answers.eqBlock, at + 8)};
    }
    // The volume fills bytes 0 and 1, so dynamics element 0 is register 1, read from byte 2.
    for (std::size_t r = 0; r < sound.dynamics.size(); ++r)
        sound.dynamics[r] = readU16(answers.extensionBlock, 2 * (r + 1));
    return sound;
}

void LinkPresetDevice::settle() {
    if (auto problem = link_.settle())
        throw *problem;
}

DownloadAnswers LinkPresetDevice::downloaded(const DownloadAnswers& before) {
    settle();
    DownloadAnswers after = link_.answers();
    // One unchanged counter is enough to fail, since its block or preset would still be the old
    // one.
    if (after.eqAnswers == before.eqAnswers || after.extensionAnswers == before.extensionAnswers ||
        after.presetAnswers == before.presetAnswers)
        throw LinkProblem{kDeviceNotAnsweringCode, after.port};
    return after;
}

backup::DeviceSnapshot LinkPresetDevice::current() {
    DownloadAnswers answers = link_.answers();
    // Nothing sets fresh_ again, so after the first write, select or save each call downloads.
    if (!fresh_) {
        link_.download();
        answers = downloaded(answers);
    }
    // Must come before the volume is read below: soundOf() throws when the extension block is too
    // short.
    const auto sound = soundOf(answers);
    return {answers.preset.value_or(-1), sound, readU16(answers.extensionBlock, 0)};
}

backup::PresetSound LinkPresetDevice::select(int preset) {
    fresh_ = false;
    // Copied before the switch is sent. Taken later, the copy could already count the new answers,
    // and downloaded() would find no change.
    const DownloadAnswers before = link_.answers();
    link_.writer().setPresetsIndex(preset);
    const DownloadAnswers after = downloaded(before);
    if (after.preset != preset)
        throw LinkProblem{kPresetNotSwitched, after.port};
    return soundOf(after);
}

void LinkPresetDevice::writeBand(int index, const backup::BandRegisters& band) {
    fresh_ = false;
    link_.writer().setEqGainIndex(index, band.type, band.freq, band.gain, band.q, band.s);
}

void LinkPresetDevice::writeBypass(bool bypassed) {
    fresh_ = false;
    link_.writer().setEqEnable(bypassed);
}

void LinkPresetDevice::writeVolume(int volume) {
    fresh_ = false;
    link_.writer().setVolumeIndex(volume);
}

void LinkPresetDevice::writeDynamics(int reg, int value) {
    fresh_ = false;
    // Finds the stage and field that own the register number and writes through them. A number
    // that no layout has writes nothing.
    for (const auto stage : {DynamicsStageId::Drcdre, DynamicsStageId::Compressor, DynamicsStageId::Limiter}) {
        const auto& layout = dynamicsStage(stage);
        for (const auto field : kDynamicsFields) {
            if (layout.has(field) && layout.registerOf(field) == reg) {
                link_.writer().setDynamics(stage, field, value);
                return;
            }
        }
    }
}

void LinkPresetDevice::save(int preset) {
    fresh_ = false;
    link_.writer().savePresetsIndex(preset);
    settle();
}

}  // namespace z83
