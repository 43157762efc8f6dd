/*
 * Writes the status as unsigned text under the JSON key deviceStatus.
 */
#include "host/bridge/DeviceStatus.h"

#include "host/bridge/RecordJson.h"

namespace z83 {

std::string DeviceStatus::toJsonString() const
{
    return recordJsonString({
        {"deviceStatus", unsignedText(status)},
    });
}

}  // namespace z83
