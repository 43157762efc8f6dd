/*
 * Writes the compressor's four values as JSON strings with six decimals, so a ratio of 4 becomes
 * "4.000000".
 */
#include "host/records/Compressor.h"

#include "host/records/RecordJson.h"

namespace z83 {

std::string Compressor::toJsonString() const {
    return recordJsonString({
        {"attack", realText(attack)},
        {"release", realText(releaseTime)},
        {"threshold", realText(threshold)},
        {"ratio", realText(ratio)},
    });
}

}  // namespace z83
