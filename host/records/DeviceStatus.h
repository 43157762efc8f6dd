#pragma once

#include <cstdint>
#include <string>

namespace z83 {

// The connection state: 0 not connected, 1 port open, 2 connected, 3 port closed or removed.
struct DeviceStatus {
    std::uint64_t status = 0;

    std::string toJsonString() const;
};

}  // namespace z83
