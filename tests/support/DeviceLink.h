#pragma once

#include "channel/Value.h"

#include <string>

namespace testsupport {

// The host's messages that bring the panel's link up or down. Edits are refused until the link is up and
// the device's download (whose last record is the preset) has arrived.
inline constexpr const char* kDeviceStatusChannel = "com.tarn.dsp.update.device_status";
inline constexpr const char* kPresetsChannel = "com.tarn.dsp.update.presets";

inline std::string deviceStatusJson(int status) {
    return "{\"deviceStatus\":\"" + std::to_string(status) + "\"}";
}
inline std::string presetsJson(int preset) {
    return "{\"presets\":\"" + std::to_string(preset) + "\"}";
}

// `send(channel, value)` delivers one host message to the panel and lets it run. The preset -1 (none known)
// leaves the panel's state as it starts, only with the link up.
template <class Send>
void connectAndLoad(Send&& send, int preset = -1) {
    send(kDeviceStatusChannel, channel::Value{deviceStatusJson(2)});
    send(kPresetsChannel, channel::Value{presetsJson(preset)});
}

template <class Send>
void loseLink(Send&& send) {
    send(kDeviceStatusChannel, channel::Value{deviceStatusJson(3)});
}

}  // namespace testsupport
