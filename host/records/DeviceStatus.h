#pragma once

#include <cstdint>
#include <string>

namespace z83 {

// The connection state as the link publishes it; the numbers are those of the record's JSON.
enum class LinkStatus : std::uint64_t {
    NotConnected = 0,
    PortOpen = 1,    // the greeting is on its way
    Connected = 2,   // the device confirmed the greeting
    PortClosed = 3,  // closed or removed
};

struct DeviceStatus {
    std::uint64_t status = 0;  // a LinkStatus

    LinkStatus linkStatus() const { return static_cast<LinkStatus>(status); }

    std::string toJsonString() const;
};

}  // namespace z83
