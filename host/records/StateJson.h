#pragma once

#include <string>
#include <vector>

#include "host/records/DeviceStatus.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"

namespace z83 {

// The device's whole state as records: what `z83ctl dump --json` prints and the bus's GetState answers.
struct DeviceStateRecords {
    std::string port;
    DeviceStatus status;
    EqBypassed bypassed;
    std::vector<EqPoint> bands;
    Presets presets;
    Volume volume;
    Crcdre drcdre;
    Compressor compressor;
    Limiter limiter;
};

// One JSON object: the port, then each record's own JSON text under the name of its channel.
std::string deviceStateJsonString(const DeviceStateRecords& state);

}  // namespace z83
