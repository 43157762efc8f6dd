/*
 * Writes the bypass flag as integer text under the key eqBypassed.
 */
#include "host/bridge/EqBypassed.h"

#include "host/bridge/RecordJson.h"

namespace z83 {

std::string EqBypassed::toJsonString() const
{
    return recordJsonString({
        {"eqBypassed", intText(eqBypassed)},
    });
}

}  // namespace z83
