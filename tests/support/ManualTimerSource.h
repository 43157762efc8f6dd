#pragma once

#include "ui/util/TimerSource.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// A timer source on a clock that only moves when the test says so.
class ManualTimerSource final : public dsp_panel::TimerSource {
public:
    using ms = std::chrono::milliseconds;

    void singleShot(ms delay, std::function<void()> callback) override {
        timers_.push_back({now_ + delay, nextSequence_++, std::move(callback)});
    }

    ms now() const override { return now_; }
    size_t pendingCount() const { return timers_.size(); }

    // Moves the clock to `time`, firing every timer due by then in order of due time (then of scheduling),
    // timers scheduled while firing included. `afterEach` runs after every timer (to deliver what it posted).
    void advanceTo(ms time, const std::function<void()>& afterEach = {}) {
        while (true) {
            const auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                return std::pair(a.due, a.sequence) < std::pair(b.due, b.sequence);
            });
            if (next == timers_.end() || next->due > time)
                break;
            Timer timer = std::move(*next);
            timers_.erase(next);
            now_ = timer.due;
            timer.callback();
            if (afterEach)
                afterEach();
        }
        now_ = std::max(now_, time);
    }

private:
    struct Timer {
        ms due;
        std::uint64_t sequence;
        std::function<void()> callback;
    };
    ms now_{0};
    std::uint64_t nextSequence_ = 0;
    std::vector<Timer> timers_;
};

}  // namespace testsupport
