#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/link/ConnectCodes.h"
#include "host/link/ConnectionReporter.h"
#include "host/link/DeviceWriter.h"
#include "host/link/OperationQueue.h"
#include "host/link/PortFinder.h"
#include "host/link/ReconnectTimer.h"
#include "host/link/SerialDelegates.h"
#include "host/link/SerialPort.h"
#include "host/link/SerialProvider.h"
#include "host/records/LinkStatusRecord.h"

namespace z83 {

struct CommandInfo;

// The baud rate of the device's line (8 data bits, no parity, 1 stop bit, no flow control).
inline constexpr int kDeviceBaudRate = 57600;
// After a failed search or a lost device, the next search comes this much later, then every
// kLaterReconnectDelay.
inline constexpr std::chrono::milliseconds kFirstReconnectDelay{1000};
inline constexpr std::chrono::milliseconds kLaterReconnectDelay{2000};

struct SerialModelOptions {
    // Listed to find the device's port.
    std::string deviceDirectory = kDeviceDirectory;
    // When set, this port is opened and no search is made (--port PATH, TARN_DSP_PORT).
    std::string explicitPortPath;
    // The explicit port is the built-in simulator's (--simulator); the link status says so.
    bool simulator = false;
    // The port that last answered the greeting, tried before the others.
    std::string preferredPortPath;
    // Told the path of every port that answers the greeting, so it can be kept for next time.
    std::function<void(const std::string&)> onPortAnswered;
    // The back-off between searches; a thread-based timer when none is given.
    std::shared_ptr<ReconnectTimer> reconnectTimer;
    LinkTiming timing;
};

// The connection manager: finds the device's port among the candidates (greeting each in turn
// and taking the first that answers), hands it to the link and opens it; when the device goes
// mute or away, or no port answers, it searches again on a bounded back-off until it is back or
// the user disconnects. Connection problems reach the reporter once each, not on every retry.
// It is both delegates of the link: decoded frames go to the frame handler, status changes to
// the reporter.
//
// Threads: start() and disconnect() on the caller's thread; the search and every decision on the
// manager's own worker; link events arrive on the port's event thread and are handed over.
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

    // Searches and opens on the worker; returns at once. Ignored while a search is starting.
    // Re-arms the reconnecting that disconnect() stopped.
    void start();
    // The user's connect request (the panel's Retry or connection button): a start() unless a link is
    // up (a port greeting or connected), which a new search would close.
    void connect();
    // Closes the current port, if any, and stops searching until the next start().
    void disconnect();
    // The ports to try, in order: the explicit port, or the device-like names of the device
    // directory with the last port that answered first. Logs what it lists and finds.
    std::vector<std::string> candidatePaths() const;

    SerialProvider& provider() { return provider_; }
    // The write operations, for the user interface's requests.
    DeviceWriter& writer() { return provider_; }
    std::shared_ptr<SerialPort> currentPort() const;

    // Blocks until the worker has handled everything handed to it so far (for an orderly
    // shutdown and for tests).
    void waitForSearch();

    void onUpdateCommandInfo(const CommandInfo& info) override;
    void onUpdateDeviceStatus(const DeviceStatus& status) override;
    void onUpdateConnectError(int code) override;

private:
    // Worker side.
    void beginRound(bool userAsked);
    void tryNextCandidate();
    void onLinkStatus(LinkStatus status, const std::shared_ptr<SerialPort>& port);
    void onPortProblem(int code, const std::shared_ptr<SerialPort>& port, bool stillOpen);
    void noteProblem(int code, const std::string& path);
    void roundFailed();
    void scheduleRound();
    void report(int code, const std::string& path);
    // Tells the reporter what the link is doing, when that differs from what it was last told.
    void publishLinkState(LinkState state, const std::string& port);
    // The state a failed round leaves the link in.
    void publishRoundFailure();
    void setCurrentPort(std::shared_ptr<SerialPort> port);

    ConnectionReporter& reporter_;
    const std::shared_ptr<SerialPortFactory> ports_;
    const SerialModelOptions options_;

    std::atomic<bool> isConnecting_{false};
    // The user wants a connection: set by start(), cleared by disconnect().
    std::atomic<bool> wanted_{false};
    mutable std::mutex mutex_;
    std::shared_ptr<SerialPort> currentPort_;
    FrameHandler frameHandler_;

    // Worker only.
    std::deque<std::string> candidates_;
    std::shared_ptr<SerialPort> linkPort_;  // the port being greeted or connected
    bool connected_ = false;
    int roundProblem_ = kNoPortFoundCode;
    std::string problemPort_;
    std::optional<int> lastReported_;
    int failedRounds_ = 0;
    std::string lastGoodPort_;
    // The device went away after being connected and has not been back since.
    bool lost_ = false;
    std::optional<LinkStatusRecord> lastLinkStatus_;

    // Declared after the state it uses and before the link: stopped before either goes.
    OperationQueue worker_;
    // Its calls only hand work to the worker; destroyed (its thread joined) before the worker.
    const std::shared_ptr<ReconnectTimer> timer_;
    // Declared last: destroyed first, so no event reaches a half-destroyed model.
    SerialProvider provider_;
};

}  // namespace z83
