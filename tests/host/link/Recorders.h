#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/link/ConnectionReporter.h"
#include "host/link/SerialDelegates.h"
#include "host/protocol/CommandInfo.h"
#include "host/records/LinkStatusRecord.h"

namespace testsupport {

// Records what the link reports, from whichever thread, and lets a test wait for it.
class LinkRecorder final : public z83::ConnectionReporter,
                           public z83::SerialMessageDelegate,
                           public z83::SerialStatusDelegate {
public:
    void sendDeviceStatus(const z83::DeviceStatus& status) override;
    void sendConnectErrorMessage(int code) override;
    // Recorded among the errors, with the port's path among the problem ports.
    void sendPortProblem(int code, const std::string& portPath) override;
    void sendLinkStatus(const z83::LinkStatusRecord& record) override;
    void onUpdateCommandInfo(const z83::CommandInfo& info) override;
    void onUpdateDeviceStatus(const z83::DeviceStatus& status) override { sendDeviceStatus(status); }
    void onUpdateConnectError(int code) override { sendConnectErrorMessage(code); }

    std::vector<std::uint64_t> statuses() const;
    std::vector<int> errors() const;
    std::vector<std::string> problemPorts() const;
    std::vector<z83::CommandInfo> frames() const;
    std::vector<z83::LinkStatusRecord> linkStatuses() const;

    // Waits until `done` holds over the recorder's state; false after `timeout`.
    bool waitFor(const std::function<bool(const LinkRecorder&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForStatus(std::uint64_t status, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::uint64_t> statuses_;
    std::vector<int> errors_;
    std::vector<std::string> problemPorts_;
    std::vector<z83::CommandInfo> frames_;
    std::vector<z83::LinkStatusRecord> linkStatuses_;
    std::uint64_t changes_ = 0;
};

}  // namespace testsupport
