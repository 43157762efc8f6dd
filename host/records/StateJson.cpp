/*
 * Joins the records' own JSON texts into one object for the whole device state.
 */
#include "host/records/StateJson.h"

#include <nlohmann/json.hpp>

namespace z83 {

std::string deviceStateJsonString(const DeviceStateRecords& state) {
    // Only the port is plain text and needs dump() to quote and escape it; the other parts are
    // already JSON and would become strings if quoted again.
    return "{\"port\":" + nlohmann::json(state.port).dump() + ",\"deviceStatus\":" + state.status.toJsonString() +
           ",\"eqBypassed\":" + state.bypassed.toJsonString() + ",\"eqPoints\":" + eqPointsJsonString(state.bands) +
           ",\"presets\":" + state.presets.toJsonString() + ",\"volume\":" + state.volume.toJsonString() +
           ",\"drcdre\":" + state.drcdre.toJsonString() + ",\"compressor\":" + state.compressor.toJsonString() +
           ",\"limiter\":" + state.limiter.toJsonString() + "}";
}

}  // namespace z83
