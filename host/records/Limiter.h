#pragma once

#include <string>

namespace z83 {

// The limiter in display units: attack in ms, release as a multiple, threshold in dB.
struct Limiter {
    float attack = 0;
    float releaseTime = 0;
    float threshold = 0;

    std::string toJsonString() const;
};

}  // namespace z83
