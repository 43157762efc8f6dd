/*
 * Builds the frames the host sends and splits a received frame into its fields. The named commands
 * choose a module, a register, a direction and a payload, and buildCommand adds the header, length
 * and checksum around them. Nothing here keeps state, so a call depends on its arguments alone.
 */
#include "host/protocol/CommandBuilder.h"

#include "host/protocol/Log.h"

namespace z83 {
namespace {

// Two bytes, low byte first: 300 (0x012C) becomes 2C 01. Higher bits are dropped, so 65537 is sent
// as 1.
Bytes u16Payload(int value) {
    Bytes payload;
    appendU16(payload, value);
    return payload;
}

}  // namespace

Bytes CommandBuilder::helloCommand() {
    return buildCommand(kSystemModule, kRegDeviceStatus, kWrite, u16Payload(kHelloValue));
}

// Writes the same register as the greeting; the value alone tells the two apart.
Bytes CommandBuilder::heartBreakCommand() {
    return buildCommand(kSystemModule, kRegDeviceStatus, kWrite, u16Payload(kHeartbeatValue));
}

Bytes CommandBuilder::firmwareCommand() {
    return buildCommand(kSystemModule, kRegDeviceModel, kRead);
}

Bytes CommandBuilder::downloadEqModule() {
    return buildCommand(kSystemModule, kRegDeviceDownload, kRead, u16Payload(kEqModule));
}

Bytes CommandBuilder::downloadExtensionModule() {
    return buildCommand(kSystemModule, kRegDeviceDownload, kRead, u16Payload(kExtensionModule));
}

// Reads the register that setPresetsCommand writes. Unlike the other two downloads it needs no
// payload, since the register itself names what is wanted.
Bytes CommandBuilder::downloadPresetsModule() {
    return buildCommand(kSystemModule, kRegDevice, kRead);
}

Bytes CommandBuilder::volumeReadCommand() {
    return buildCommand(kExtensionModule, kRegVolume, kRead);
}

Bytes CommandBuilder::setEqBypassCommand(int flag) {
    // Only the low byte of the flag is sent and the high byte is fixed at zero.
    const Bytes payload{static_cast<std::uint8_t>(flag & 0xFF), 0x00};
    return buildCommand(kEqModule, kRegEqPass, kWrite, payload);
}

Bytes CommandBuilder::setEqCommand(std::span<const std::uint8_t> payload) {
    return buildCommand(kEqModule, kRegEqIndex, kWrite, payload);
}

Bytes CommandBuilder::setPresetsCommand(int preset) {
    return buildCommand(kSystemModule, kRegDevice, kWrite, u16Payload(preset));
}

Bytes CommandBuilder::savePresetsCommand(int preset) {
    return buildCommand(kSystemModule, kRegDeviceSave, kWrite, u16Payload(preset));
}

Bytes CommandBuilder::setVolumeCommand(int volume) {
    return buildCommand(kExtensionModule, kRegVolume, kWrite, u16Payload(volume));
}

// The register is cut to 8 bits, so 0x112 would address 0x12.
Bytes CommandBuilder::setExtensionReg(int reg, int value) {
    return buildCommand(kExtensionModule, static_cast<std::uint8_t>(reg & 0xFF), kWrite, u16Payload(value));
}

// The parameters are in the opposite order to setExtensionReg, and both are int, so a swapped call
// would still compile.
Bytes CommandBuilder::setDrcdreCommand(int value, int withReg) {
    return setExtensionReg(withReg, value);
}

Bytes CommandBuilder::setCompressor(int value, int withReg) {
    return setExtensionReg(withReg, value);
}

Bytes CommandBuilder::setLimiter(int value, int withReg) {
    return setExtensionReg(withReg, value);
}

Bytes CommandBuilder::buildCommand(std::uint8_t module, std::uint8_t reg, std::uint8_t readWrite,
                                   std::span<const std::uint8_t> payload) {
    Bytes frame{kFrameStart, kFrameIdentifier};
    frame.reserve(kFrameHeaderSize + payload.size() + 1);
    // The length counts what follows it: direction, module, register, payload and checksum. A
    // two-byte payload gives 2 + 4 = 6, in a frame of 10 bytes.
    appendU16(frame, static_cast<int>(payload.size() + 4));
    frame.push_back(readWrite);
    frame.push_back(module);
    frame.push_back(reg);
    frame.insert(frame.end(), payload.begin(), payload.end());
    // Has to come last: the sum covers the bytes present so far, and the checksum is not part of
    // it.
    frame.push_back(checkSum(frame));
    logFormat(LogTopic::frames, "build command : %s", hexString(frame).c_str());
    return frame;
}

std::uint8_t CommandBuilder::checkSum(std::span<const std::uint8_t> frameWithoutChecksum) {
    // The identifier and the length bytes are not summed.
    unsigned sum = frameWithoutChecksum.empty() ? 0U : frameWithoutChecksum[0];
    for (std::size_t i = 4; i < frameWithoutChecksum.size(); ++i) {
        sum += frameWithoutChecksum[i];
    }
    // For example, a sum of 0x1F3 is cut to 0xF3, and 0xF3 ^ 0xFA gives 0x09.
    return static_cast<std::uint8_t>((sum & 0xFF) ^ 0xFA);
}

// Expects exactly one complete frame. The payload size comes from the chunk's size, not from its
// length field, so extra bytes at the end would be taken as payload. A chunk that is too short or
// starts differently gives nullopt.
std::optional<CommandInfo> CommandBuilder::analysisCommand(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < kFrameHeaderSize + 1 || chunk[0] != kFrameStart || chunk[1] != kFrameIdentifier) {
        return std::nullopt;
    }
    CommandInfo info;
    info.readWrite = chunk[4];
    info.moduleAddress = chunk[5];
    info.regAddress = chunk[6];
    const std::size_t payloadLength = chunk.size() - (kFrameHeaderSize + 1);
    logFormat(LogTopic::frames, "readOrWrite : 0x%x, module : 0x%x, reg : 0x%x, payloadLength : %d", info.readWrite,
              info.moduleAddress, info.regAddress, static_cast<int>(payloadLength));
    // A frame without payload leaves info.data as it was constructed.
    if (payloadLength > 0) {
        info.data = Bytes(chunk.begin() + kFrameHeaderSize, chunk.begin() + kFrameHeaderSize + payloadLength);
    }
    return info;
}

}  // namespace z83
