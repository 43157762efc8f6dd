/*
 * Writes the link status number as a JSON string, so Connected gives {"deviceStatus":"2"}.
 */
#include "host/records/DeviceStatus.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string DeviceStatus::toJsonString() const {
    return recordJsonString({
        {"deviceStatus", unsignedText(status)},
    });
}

}  // namespace z83
