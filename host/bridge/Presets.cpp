/*
 * Writes the preset number as integer text under the key presets.
 */
#include "host/bridge/Presets.h"

#include "host/bridge/RecordJson.h"

namespace z83 {

std::string Presets::toJsonString() const
{
    return recordJsonString({
        {"presets", intText(presets)},
    });
}

}  // namespace z83
