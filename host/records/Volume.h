#pragma once

#include <string>

namespace z83 {

// The output volume in dB.
struct Volume {
    float volume = 0;

    std::string toJsonString() const;
};

}  // namespace z83
