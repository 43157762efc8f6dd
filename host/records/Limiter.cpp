/*
 * Writes the limiter's three values as JSON strings; it has no ratio or depth.
 */
#include "host/records/Limiter.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string Limiter::toJsonString() const {
    return recordJsonString({
        {"attack", realText(attack)},
        {"release", realText(releaseTime)},
        {"threshold", realText(threshold)},
    });
}

}  // namespace z83
