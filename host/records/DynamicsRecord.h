#pragma once

#include <array>
#include <string>

#include "host/protocol/DynamicsStages.h"

namespace z83 {

// The values of a stage's fields in DynamicsField order; the JSON text holds only the stage's own.
std::string dynamicsJsonString(DynamicsStageId stage, const std::array<float, kDynamicsFieldCount>& values);

// One dynamics stage in display units: attack in ms, release as a multiple, threshold and depth in dB.
// A stage without a ratio or a depth leaves it at 0.
template <DynamicsStageId Stage>
struct DynamicsRecord {
    float attack = 0;
    float releaseTime = 0;
    float threshold = 0;
    float ratio = 0;
    float depth = 0;

    std::string toJsonString() const {
        return dynamicsJsonString(Stage, {attack, releaseTime, threshold, ratio, depth});
    }
};

using Crcdre = DynamicsRecord<DynamicsStageId::Drcdre>;
using Compressor = DynamicsRecord<DynamicsStageId::Compressor>;
using Limiter = DynamicsRecord<DynamicsStageId::Limiter>;

}  // namespace z83
