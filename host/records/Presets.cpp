/*
 * Writes the active preset number as a JSON string, 3 as "3".
 */
#include "host/records/Presets.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string Presets::toJsonString() const {
    return recordJsonString({
        {"presets", intText(presets)},
    });
}

}  // namespace z83
