#pragma once

#include <cstdint>
#include <vector>

namespace z83 {

// A frame, a payload or a received chunk; always owned by whoever holds it.
using Bytes = std::vector<std::uint8_t>;

}  // namespace z83
