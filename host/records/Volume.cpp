/*
 * Writes the volume as a JSON string, -20.5 as "-20.500000".
 */
#include "host/records/Volume.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string Volume::toJsonString() const {
    return recordJsonString({
        {"volume", realText(volume)},
    });
}

}  // namespace z83
