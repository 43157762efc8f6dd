#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/protocol/Bytes.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/Registers.h"

namespace z83 {

// Builds every frame the host sends. Each operation returns one complete frame
// (FC FA, length, code, module, register, payload, checksum) and logs "build command : %@".
class CommandBuilder {
public:
    static Bytes helloCommand();
    static Bytes heartBreakCommand();
    static Bytes firmwareCommand();
    static Bytes downloadEqModule();
    static Bytes downloadExtensionModule();
    static Bytes downloadPresetsModule();
    static Bytes volumeReadCommand();
    static Bytes setEqBypassCommand(int flag);
    static Bytes setEqCommand(std::span<const std::uint8_t> payload);
    static Bytes setPresetsCommand(int preset);
    static Bytes savePresetsCommand(int preset);
    static Bytes setVolumeCommand(int volume);
    static Bytes setExtensionReg(int reg, int value);
    static Bytes setDrcdreCommand(int value, int withReg);
    static Bytes setCompressor(int value, int withReg);
    static Bytes setLimiter(int value, int withReg);

    // An empty payload means none: the frame is then 8 bytes with length field 4.
    static Bytes buildCommand(std::uint8_t module, std::uint8_t reg, std::uint8_t readWrite,
                              std::span<const std::uint8_t> payload = {});
    // Over a frame without its checksum byte: ((byte 0 + bytes 4..end) mod 256) XOR 0xFA.
    static std::uint8_t checkSum(std::span<const std::uint8_t> frameWithoutChecksum);
    // Decodes one whole frame from one chunk, without looking at the length field or the
    // checksum. The link reads through SerialAnalysis, which checks both.
    static std::optional<CommandInfo> analysisCommand(std::span<const std::uint8_t> chunk);
};

}  // namespace z83
