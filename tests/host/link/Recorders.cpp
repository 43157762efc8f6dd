/*
 * Stores what the link reports and wakes tests that wait for it. Each recording method appends its
 * value and raises changes_ under one lock, then notifies after releasing it. The getters return
 * copies taken under the same lock, so a test can read them while other threads go on reporting.
 */
#include "tests/host/link/Recorders.h"

#include "host/records/DeviceStatus.h"

namespace testsupport {

void LinkRecorder::sendDeviceStatus(const z83::DeviceStatus& status) {
    {
        std::lock_guard lock(mutex_);
        statuses_.push_back(status.status);
        ++changes_;
    }
    changed_.notify_all();
}

void LinkRecorder::sendConnectErrorMessage(int code) {
    {
        std::lock_guard lock(mutex_);
        errors_.push_back(code);
        ++changes_;
    }
    changed_.notify_all();
}

void LinkRecorder::sendPortProblem(int code, const std::string& portPath) {
    {
        std::lock_guard lock(mutex_);
        errors_.push_back(code);
        // Only this method adds a port, so the indexes of problemPorts_ and errors_ part once a
        // plain connect error is recorded.
        problemPorts_.push_back(portPath);
        ++changes_;
    }
    changed_.notify_all();
}

void LinkRecorder::sendLinkStatus(const z83::LinkStatusRecord& record) {
    {
        std::lock_guard lock(mutex_);
        linkStatuses_.push_back(record);
        ++changes_;
    }
    changed_.notify_all();
}

std::vector<z83::LinkStatusRecord> LinkRecorder::linkStatuses() const {
    std::lock_guard lock(mutex_);
    return linkStatuses_;
}

std::vector<std::string> LinkRecorder::problemPorts() const {
    std::lock_guard lock(mutex_);
    return problemPorts_;
}

void LinkRecorder::onUpdateCommandInfo(const z83::CommandInfo& info) {
    {
        std::lock_guard lock(mutex_);
        frames_.push_back(info);
        ++changes_;
    }
    changed_.notify_all();
}

std::vector<std::uint64_t> LinkRecorder::statuses() const {
    std::lock_guard lock(mutex_);
    return statuses_;
}

std::vector<int> LinkRecorder::errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

std::vector<z83::CommandInfo> LinkRecorder::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

bool LinkRecorder::waitFor(const std::function<bool(const LinkRecorder&)>& done,
                           std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(mutex_);
            // Read before done() runs: a report that arrives during the check makes changes_
            // differ from seen, so the wait below returns at once instead of missing it.
            seen = changes_;
        }
        // Called without the lock, because done() uses the getters and they lock the same
        // non-recursive mutex.
        if (done(*this))
            return true;
        std::unique_lock lock(mutex_);
        if (!changed_.wait_until(lock, deadline, [&] { return changes_ != seen; }))
            return false;
    }
}

bool LinkRecorder::waitForStatus(std::uint64_t status, std::chrono::milliseconds timeout) const {
    return waitFor(
        [status](const LinkRecorder& recorder) {
            // Only the newest status counts: after 1, 2, 3 a wait for 2 does not succeed.
            const auto seen = recorder.statuses();
            return !seen.empty() && seen.back() == status;
        },
        timeout);
}

}  // namespace testsupport
