#pragma once

#include "ui/util/TimerSource.h"

#include <chrono>
#include <functional>

namespace dsp_panel {

// Throttles the sends of one dragged value: the first change goes 300 ms later, and while the value keeps
// changing the latest one goes 300 ms after each send has completed, ending with the last value set.
// A value equal to the one last recorded sends nothing.
class ScalarThrottle {
public:
    static constexpr std::chrono::milliseconds kDelay{300};
    // Sends one value and calls `done` once the call has completed.
    using Send = std::function<void(double value, std::function<void()> done)>;
    // Schedules `action` after a delay (the owner guards it against its own destruction).
    using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()> action)>;

    ScalarThrottle(double startValue, Schedule schedule, Send send);

    void send(double value, bool recursion = false);

    double lastValue() const { return lastValue_; }
    bool isPending() const { return isPending_; }

private:
    double lastValue_;
    bool isPending_ = false;
    Schedule schedule_;
    Send send_;
};

}  // namespace dsp_panel
