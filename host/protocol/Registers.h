#pragma once

#include <cstddef>
#include <cstdint>

namespace z83 {

// The device's addresses and the fixed bytes of its frames, shared by the host's codec, the
// response dispatch and the simulator.

// Every frame starts FC FA; its code says whether it reads or writes.
inline constexpr std::uint8_t kFrameStart = 0xFC;
inline constexpr std::uint8_t kFrameIdentifier = 0xFA;
inline constexpr std::uint8_t kRead = 0xA0;
inline constexpr std::uint8_t kWrite = 0xA7;
// Flag, identifier, length (2), code, module, register; the payload and the checksum follow.
inline constexpr std::size_t kFrameHeaderSize = 7;

// FE BB outside a frame: the confirmation of a write, or the end of a read answer.
inline constexpr std::uint8_t kConfirmFirst = 0xFE;
inline constexpr std::uint8_t kConfirmSecond = 0xBB;

// Modules.
inline constexpr std::uint8_t kSystemModule = 0x00;
inline constexpr std::uint8_t kEqModule = 0x01;
inline constexpr std::uint8_t kExtensionModule = 0x02;

// Registers of the system module.
inline constexpr std::uint8_t kRegDeviceSave = 0x01;      // saves the sound into a user preset
inline constexpr std::uint8_t kRegDevice = 0x02;          // the active preset
inline constexpr std::uint8_t kRegDeviceDownload = 0x10;  // a module's whole register block
inline constexpr std::uint8_t kRegDeviceStatus = 0x30;    // greeting and heartbeat
inline constexpr std::uint8_t kRegDeviceModel = 0x50;     // the model text

// What the host writes to the status register.
inline constexpr std::uint16_t kHelloValue = 0x11;
inline constexpr std::uint16_t kHeartbeatValue = 0x66;

// Registers of the equaliser module.
inline constexpr std::uint8_t kRegEqIndex = 0x00;  // one band; read, the whole equaliser block
inline constexpr std::uint8_t kRegEqPass = 0x01;   // the bypass flag

// The equaliser block a download answers with: band count and pass flag, then five 16-bit values
// (type, frequency, gain, Q, s) for each band.
inline constexpr std::size_t kEqHeaderSize = 4;
inline constexpr std::size_t kBandRecordSize = 10;

// Registers of the extension module: the volume, then the three dynamics stages.
inline constexpr std::uint8_t kRegVolume = 0x00;
inline constexpr std::uint8_t kRegDrcdreAttack = 0x01;
inline constexpr std::uint8_t kRegDrcdreRelease = 0x02;
inline constexpr std::uint8_t kRegDrcdreThreshold = 0x03;
inline constexpr std::uint8_t kRegDrcdreRatio = 0x04;
inline constexpr std::uint8_t kRegDrcdreDepth = 0x05;
inline constexpr std::uint8_t kRegCompressorAttack = 0x06;
inline constexpr std::uint8_t kRegCompressorRelease = 0x07;
inline constexpr std::uint8_t kRegCompressorThreshold = 0x08;
inline constexpr std::uint8_t kRegCompressorRatio = 0x09;
inline constexpr std::uint8_t kRegLimiterAttack = 0x0A;
inline constexpr std::uint8_t kRegLimiterRelease = 0x0B;
inline constexpr std::uint8_t kRegLimiterThreshold = 0x0C;

}  // namespace z83
