#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace z83 {

class AppBridge;
class TransferLink;
class UiRequests;

// What the shell drives: the connection to the device, and the UI module's requests that turn
// into device writes. The program's model is the serial link; tests put a recording one here.
class DeviceModel {
public:
    // Told the port's path when the device on it confirms the greeting, and nothing when the
    // connection ends (or is not yet confirmed). Called on any thread.
    using ConnectionListener = std::function<void(const std::optional<std::string>& connectedPort)>;

    virtual ~DeviceModel() = default;

    // Searches for the device and connects, in the background; returns at once.
    virtual void start() = 0;
    // The user's connect request: start() unless a link is up already.
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    // Blocks until every write queued so far has gone out and been confirmed or given up, at most
    // `bound`; false when the bound ran out first.
    virtual bool finishWrites(std::chrono::milliseconds bound) = 0;
    virtual UiRequests& requests() = 0;
    // Set before start(); replaces any listener set before.
    virtual void setConnectionListener(ConnectionListener listener) = 0;

    // The link that File > Back up device... and Restore device... drive from a worker thread; none
    // when this model has no device to back up.
    virtual TransferLink* transferLink() { return nullptr; }
    // While held, the device's records stay away from the panel (a transfer's downloads are not the
    // panel's); letting go passes the next ones on again. Unconfirmed writes are counted from here.
    virtual void holdDeviceRecords(bool) {}
};

// Made at the end of launch, once the bridge's channels exist; the model reports through `bridge`.
using DeviceModelFactory = std::function<std::unique_ptr<DeviceModel>(AppBridge& bridge)>;

}  // namespace z83
