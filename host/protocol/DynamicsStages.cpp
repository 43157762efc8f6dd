/*
 * Holds the layout of the dynamics stages as one constant table, and finds stages by id and fields
 * by their text key.
 */
#include "host/protocol/DynamicsStages.h"

#include "host/protocol/Registers.h"
#include "host/protocol/ValueTables.h"

namespace z83 {

namespace {

// Rows follow the order of DynamicsStageId, which indexes them. Blocks adjoin: 2 + 2 * 5 = 12, 12
// + 2 * 4 = 20. A trailing 0 is filler, though 0 is also the volume register, so ask has() before
// registerOf().
constexpr std::array<DynamicsStageLayout, 3> kStages{{
    {2,
     5,
     {kRegDrcdreAttack, kRegDrcdreRelease, kRegDrcdreThreshold, kRegDrcdreRatio, kRegDrcdreDepth},
     &ValueTables::getDrcdreThreshold},
    {12,
     4,
     {kRegCompressorAttack, kRegCompressorRelease, kRegCompressorThreshold, kRegCompressorRatio, 0},
     &ValueTables::getCompressorThreshold},
    {20, 3, {kRegLimiterAttack, kRegLimiterRelease, kRegLimiterThreshold, 0, 0}, &ValueTables::getLimiterThreshold},
}};

}  // namespace

std::optional<DynamicsField> dynamicsFieldNamed(std::string_view key) {
    for (const DynamicsField field : kDynamicsFields) {
        if (kDynamicsFieldKeys[static_cast<std::size_t>(field)] == key)
            return field;
    }
    return std::nullopt;
}

const DynamicsStageLayout& dynamicsStage(DynamicsStageId stage) {
    return kStages[static_cast<std::size_t>(stage)];
}

}  // namespace z83
