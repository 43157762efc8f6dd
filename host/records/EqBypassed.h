#pragma once

#include <cstdint>
#include <string>

namespace z83 {

// 1 when the equaliser is bypassed, 0 otherwise.
struct EqBypassed {
    std::int32_t eqBypassed = 0;

    std::string toJsonString() const;
};

}  // namespace z83
