#pragma once

#include <string>

namespace z83 {

// The DRC/DRE stage in display units: attack in ms, release as a multiple, threshold and depth in dB.
struct Crcdre {
    float attack = 0;
    float releaseTime = 0;
    float threshold = 0;
    float ratio = 0;
    float depth = 0;

    std::string toJsonString() const;
};

}  // namespace z83
