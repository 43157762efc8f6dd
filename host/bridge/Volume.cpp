/*
 * Writes the volume as real-number text under the key volume.
 */
#include "host/bridge/Volume.h"

#include "host/bridge/RecordJson.h"

namespace z83 {

std::string Volume::toJsonString() const
{
    return recordJsonString({
        {"volume", realText(volume)},
    });
}

}  // namespace z83
