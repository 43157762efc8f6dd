#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace z83 {

// A frame, a payload or a received chunk; always owned by whoever holds it.
using Bytes = std::vector<std::uint8_t>;

// Every number in a frame is a 16-bit little-endian field.

// Appends the low 16 bits of value.
inline void appendU16(Bytes& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The field at offset; 0 when the bytes do not hold it whole.
inline std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset + 2 > bytes.size()) {
        return 0;
    }
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

}  // namespace z83
