/*
 * Writes the stage's five values as JSON strings with six decimals; releaseTime goes out under the
 * key "release".
 */
#include "host/records/Crcdre.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string Crcdre::toJsonString() const {
    return recordJsonString({
        {"attack", realText(attack)},
        {"release", realText(releaseTime)},
        {"threshold", realText(threshold)},
        {"ratio", realText(ratio)},
        {"depth", realText(depth)},
    });
}

}  // namespace z83
