/*
 * Writes the bypass flag as a JSON string, "1" when bypassed.
 */
#include "host/records/EqBypassed.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string EqBypassed::toJsonString() const {
    return recordJsonString({
        {"eqBypassed", intText(eqBypassed)},
    });
}

}  // namespace z83
