#pragma once

namespace z83 {

struct DeviceStatus;

// Where the connection manager reports to the user interface. Called on the port's event
// thread (status changes, port errors) and on the search worker (no port found, code 2).
class ConnectionReporter {
public:
    virtual ~ConnectionReporter() = default;

    virtual void sendDeviceStatus(const DeviceStatus& status) = 0;
    virtual void sendConnectErrorMessage(int code) = 0;
};

}  // namespace z83
