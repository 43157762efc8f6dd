#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/protocol/DynamicsStages.h"
#include "host/protocol/Registers.h"

namespace z83 {
namespace {

constexpr DynamicsStageId kStages[] = {DynamicsStageId::Drcdre, DynamicsStageId::Compressor, DynamicsStageId::Limiter};

// The stages' fields, walked in order, own the extension registers after the volume one by one:
// a field written to another's register would change the wrong setting on the device.
TEST(DynamicsStages, FieldsOwnTheExtensionRegistersAfterTheVolumeInOrder) {
    std::vector<std::uint8_t> registers;
    for (DynamicsStageId stage : kStages)
        for (DynamicsField field : kDynamicsFields)
            if (dynamicsStage(stage).has(field))
                registers.push_back(dynamicsStage(stage).registerOf(field));
    std::vector<std::uint8_t> expected;
    for (std::uint8_t reg = kRegDrcdreAttack; reg <= kRegLimiterThreshold; ++reg)
        expected.push_back(reg);
    EXPECT_EQ(registers, expected);
}

// The extension answer holds the volume's two bytes, then the three blocks back to back.
TEST(DynamicsStages, BlocksFollowTheVolumeBackToBack) {
    std::size_t next = 2;
    for (DynamicsStageId stage : kStages) {
        const DynamicsStageLayout& layout = dynamicsStage(stage);
        EXPECT_EQ(layout.blockOffset, next) << static_cast<int>(stage);
        next = layout.blockOffset + layout.blockSize();
    }
    EXPECT_EQ(next, 26u);
}

}  // namespace
}  // namespace z83
