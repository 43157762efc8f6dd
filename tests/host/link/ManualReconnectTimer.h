#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "host/link/ReconnectTimer.h"

namespace testsupport {

// The connection manager's back-off with the test as its clock: it records each delay asked for
// and runs the pending call when the test fires it.
class ManualReconnectTimer final : public z83::ReconnectTimer {
public:
    void callAfter(std::chrono::milliseconds delay, std::function<void()> call) override {
        std::lock_guard lock(mutex_);
        delays_.push_back(delay);
        call_ = std::move(call);
    }
    void cancel() override {
        std::lock_guard lock(mutex_);
        call_ = nullptr;
    }
    bool pending() const {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(call_);
    }
    std::vector<std::chrono::milliseconds> delays() const {
        std::lock_guard lock(mutex_);
        return delays_;
    }
    // Runs the pending call, as its deadline would; false when none is pending.
    bool fire() {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            call = std::exchange(call_, nullptr);
        }
        if (!call)
            return false;
        call();
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::function<void()> call_;
    std::vector<std::chrono::milliseconds> delays_;
};

}  // namespace testsupport
