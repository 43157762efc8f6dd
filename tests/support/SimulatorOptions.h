#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/Simulator.h"

namespace testsupport {

// A simulator that sends its answers in chunks of these sizes, in turn.
inline z83::sim::SimulatorOptions chunked(std::vector<std::size_t> sizes) {
    z83::sim::SimulatorOptions options;
    options.chunkSizes = std::move(sizes);
    return options;
}

// A simulator that sends its answers in chunks of 1 to `largest` bytes, drawn from `seed`.
inline z83::sim::SimulatorOptions randomlyChunked(std::uint32_t seed, std::size_t largest) {
    z83::sim::SimulatorOptions options;
    options.randomChunkSeed = seed;
    options.maxRandomChunk = largest;
    return options;
}

}  // namespace testsupport
