#pragma once

#include <string>

namespace z83 {

struct DeviceStatus;
struct LinkStatusRecord;

// Where the connection manager reports to the user interface. Called on the port's event
// thread (status changes) and on the connection manager's worker (connection problems).
class ConnectionReporter {
public:
    virtual ~ConnectionReporter() = default;

    virtual void sendDeviceStatus(const DeviceStatus& status) = 0;
    virtual void sendConnectErrorMessage(int code) = 0;
    // A problem with one port (ConnectCodes.h: connectCodeNamesPort), with the port's path.
    virtual void sendPortProblem(int code, const std::string& portPath) = 0;
    // What the link is doing, each time that changes (on the connection manager's worker). A reporter
    // without a window to tell has nothing to do with it.
    virtual void sendLinkStatus(const LinkStatusRecord&) {}
};

}  // namespace z83
