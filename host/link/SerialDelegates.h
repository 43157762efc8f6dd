#pragma once

namespace z83 {

struct CommandInfo;
struct DeviceStatus;

// Receives every frame the device sends, decoded, on the port's event thread.
class SerialMessageDelegate {
public:
    virtual ~SerialMessageDelegate() = default;
    virtual void onUpdateCommandInfo(const CommandInfo& info) = 0;
};

// Receives the link's status changes and the port's errors, on the port's event thread.
class SerialStatusDelegate {
public:
    virtual ~SerialStatusDelegate() = default;
    virtual void onUpdateDeviceStatus(const DeviceStatus& status) = 0;
    virtual void onUpdateConnectError(int code) = 0;
};

}  // namespace z83
