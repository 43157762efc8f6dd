/*
 * Writes a dynamics stage as JSON from the first fieldCount values, so fields a stage lacks must
 * come last in the shared order of keys and values.
 */
#include "host/records/DynamicsRecord.h"

#include <utility>
#include <vector>

#include "host/records/RecordJson.h"

namespace z83 {

std::string dynamicsJsonString(DynamicsStageId stage, const std::array<float, kDynamicsFieldCount>& values) {
    std::vector<std::pair<const char*, std::string>> members;
    for (std::size_t i = 0; i < dynamicsStage(stage).fieldCount; ++i)
        members.emplace_back(kDynamicsFieldKeys[i], realText(values[i]));
    return recordJsonString(members);
}

}  // namespace z83
