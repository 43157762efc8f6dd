#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/link/ConnectionReporter.h"
#include "host/link/DeviceWriter.h"
#include "host/link/PortFinder.h"
#include "host/link/SerialDelegates.h"
#include "host/link/SerialPort.h"
#include "host/link/SerialProvider.h"

namespace z83 {

struct CommandInfo;

// The baud rate of the device's line (8 data bits, no parity, 1 stop bit, no flow control).
inline constexpr int kDeviceBaudRate = 57600;
// Sent on the connect-status channel when no port of the device was found.
inline constexpr int kNoPortFoundCode = 2;

struct SerialModelOptions {
    // Listed to find the device's port.
    std::string deviceDirectory = kDeviceDirectory;
    // When set, this port is opened and no search is made (--port PATH, TARN_DSP_PORT).
    std::string explicitPortPath;
    LinkTiming timing;
};

// The connection manager: finds the device's port, hands it to the link, opens it, re-opens it
// once after a port error, and closes it on request. It is both delegates of the link: decoded
// frames go to the frame handler, status changes and errors to the reporter.
class SerialModel final : public SerialMessageDelegate, public SerialStatusDelegate {
public:
    using FrameHandler = std::function<void(const CommandInfo&)>;

    SerialModel(ConnectionReporter& reporter, std::shared_ptr<SerialPortFactory> ports,
                SerialModelOptions options = {});
    ~SerialModel() override;
    SerialModel(const SerialModel&) = delete;
    SerialModel& operator=(const SerialModel&) = delete;

    // Called on the port's event thread with every frame the device sends.
    void setFrameHandler(FrameHandler handler);

    // Searches and opens on a background worker; returns at once. Ignored while a search runs.
    void start();
    // Closes the current port, if any.
    void disconnect();
    // The device's port, or none; logs what it lists and finds.
    std::shared_ptr<SerialPort> findSerialPort();

    SerialProvider& provider() { return provider_; }
    // The write operations, for the user interface's requests.
    DeviceWriter& writer() { return provider_; }
    std::shared_ptr<SerialPort> currentPort() const;

    // Blocks until a search in progress has finished (for an orderly shutdown and for tests).
    void waitForSearch();

    void onUpdateCommandInfo(const CommandInfo& info) override;
    void onUpdateDeviceStatus(const DeviceStatus& status) override;
    void onUpdateConnectError(int code) override;

private:
    void search();

    ConnectionReporter& reporter_;
    const std::shared_ptr<SerialPortFactory> ports_;
    const SerialModelOptions options_;

    std::atomic<bool> isConnecting_{false};
    mutable std::mutex mutex_;
    int reconnectCount_ = 0;
    std::shared_ptr<SerialPort> currentPort_;
    FrameHandler frameHandler_;
    std::thread searchWorker_;

    // Declared last: destroyed first, so no event reaches a half-destroyed model.
    SerialProvider provider_;
};

}  // namespace z83
