#include "host/protocol/CommandBuilder.h"

#include "host/protocol/Log.h"

namespace z83 {
namespace {

constexpr std::uint8_t SYSTEM_MODULE = 0x00;
constexpr std::uint8_t EQ_MODULE = 0x01;
constexpr std::uint8_t EXTENSION_MODULE = 0x02;

constexpr std::uint8_t REG_DEVICE_SAVE = 0x01;
constexpr std::uint8_t REG_DEVICE = 0x02;
constexpr std::uint8_t REG_DEVICE_DOWNLOAD = 0x10;
constexpr std::uint8_t REG_DEVICE_STATUS = 0x30;
constexpr std::uint8_t REG_DEVICE_MODEL = 0x50;
constexpr std::uint8_t REG_EQ_INDEX = 0x00;
constexpr std::uint8_t REG_EQ_PASS = 0x01;
constexpr std::uint8_t REG_VOLUME = 0x00;

constexpr std::size_t HEADER_SIZE = 7;  // flag, identifier, length (2), code, module, register

Bytes u16Payload(int value)
{
    Bytes payload;
    appendU16(payload, value);
    return payload;
}

}  // namespace

void appendU16(Bytes& bytes, int value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

Bytes CommandBuilder::helloCommand()
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE_STATUS, WRITE, u16Payload(0x11));
}

Bytes CommandBuilder::heartBreakCommand()
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE_STATUS, WRITE, u16Payload(0x66));
}

Bytes CommandBuilder::firmwareCommand()
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE_MODEL, READ);
}

Bytes CommandBuilder::downloadEqModule()
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE_DOWNLOAD, READ, u16Payload(EQ_MODULE));
}

Bytes CommandBuilder::downloadExtensionModule()
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE_DOWNLOAD, READ, u16Payload(EXTENSION_MODULE));
}

Bytes CommandBuilder::downloadPresetsModule()
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE, READ);
}

Bytes CommandBuilder::volumeReadCommand()
{
    return buildCommand(EXTENSION_MODULE, REG_VOLUME, READ);
}

Bytes CommandBuilder::setEqBypassCommand(int flag)
{
    const Bytes payload{static_cast<std::uint8_t>(flag & 0xFF), 0x00};
    return buildCommand(EQ_MODULE, REG_EQ_PASS, WRITE, payload);
}

Bytes CommandBuilder::setEqCommand(std::span<const std::uint8_t> payload)
{
    return buildCommand(EQ_MODULE, REG_EQ_INDEX, WRITE, payload);
}

Bytes CommandBuilder::setPresetsCommand(int preset)
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE, WRITE, u16Payload(preset));
}

Bytes CommandBuilder::savePresetsCommand(int preset)
{
    return buildCommand(SYSTEM_MODULE, REG_DEVICE_SAVE, WRITE, u16Payload(preset));
}

Bytes CommandBuilder::setVolumeCommand(int volume)
{
    return buildCommand(EXTENSION_MODULE, REG_VOLUME, WRITE, u16Payload(volume));
}

Bytes CommandBuilder::setExtensionReg(int reg, int value)
{
    return buildCommand(EXTENSION_MODULE, static_cast<std::uint8_t>(reg & 0xFF), WRITE, u16Payload(value));
}

Bytes CommandBuilder::setDrcdreCommand(int value, int withReg)
{
    return setExtensionReg(withReg, value);
}

Bytes CommandBuilder::setCompressor(int value, int withReg)
{
    return setExtensionReg(withReg, value);
}

Bytes CommandBuilder::setLimiter(int value, int withReg)
{
    return setExtensionReg(withReg, value);
}

Bytes CommandBuilder::buildCommand(std::uint8_t module, std::uint8_t reg, std::uint8_t readWrite,
                                   std::span<const std::uint8_t> payload)
{
    Bytes frame{FLAG_START, FLAG_IDENTIFIER};
    frame.reserve(HEADER_SIZE + payload.size() + 1);
    appendU16(frame, static_cast<int>(payload.size() + 4));
    frame.push_back(readWrite);
    frame.push_back(module);
    frame.push_back(reg);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(checkSum(frame));
    logFormat("build command : %s", hexString(frame).c_str());
    return frame;
}

std::uint8_t CommandBuilder::checkSum(std::span<const std::uint8_t> frameWithoutChecksum)
{
    // The identifier and the length bytes are not summed.
    unsigned sum = frameWithoutChecksum.empty() ? 0U : frameWithoutChecksum[0];
    for (std::size_t i = 4; i < frameWithoutChecksum.size(); ++i) {
        sum += frameWithoutChecksum[i];
    }
    return static_cast<std::uint8_t>((sum & 0xFF) ^ 0xFA);
}

std::optional<CommandInfo> CommandBuilder::analysisCommand(std::span<const std::uint8_t> chunk)
{
    if (chunk.size() < HEADER_SIZE + 1 || chunk[0] != FLAG_START || chunk[1] != FLAG_IDENTIFIER) {
        return std::nullopt;
    }
    CommandInfo info;
    info.readWrite = chunk[4];
    info.moduleAddress = chunk[5];
    info.regAddress = chunk[6];
    const std::size_t payloadLength = chunk.size() - (HEADER_SIZE + 1);
    logFormat("readOrWrite : 0x%x, module : 0x%x, reg : 0x%x, payloadLength : %d", info.readWrite,
              info.moduleAddress, info.regAddress, static_cast<int>(payloadLength));
    if (payloadLength > 0) {
        info.data = Bytes(chunk.begin() + HEADER_SIZE, chunk.begin() + HEADER_SIZE + payloadLength);
    }
    return info;
}

}  // namespace z83
