#pragma once

#include <cstdint>
#include <string>

namespace z83 {

// The preset active on the device (a u16 device value).
struct Presets {
    std::int32_t presets = 0;

    std::string toJsonString() const;
};

}  // namespace z83
