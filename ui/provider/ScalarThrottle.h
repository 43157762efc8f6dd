#pragma once

#include "ui/util/TimerSource.h"

#include <chrono>
#include <cstdint>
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
    // Sends the latest value at once if it has not gone yet, instead of waiting for the delay: a preset
    // save must find every edit on the device, and a preset switch must not receive edits made before it.
    void flush();
    // The device's own value arrived (after connecting or a preset switch) and replaced the edited one:
    // it becomes the value last recorded, and a send still waiting is dropped, since its edit belonged to
    // the state that was replaced.
    void reset(double deviceValue);

    double lastValue() const { return lastValue_; }
    bool isPending() const { return isPending_; }

private:
    double lastValue_;
    double lastSentValue_;
    bool isPending_ = false;
    // Delayed steps scheduled before a flush or reset carry an older generation and do nothing.
    std::uint64_t generation_ = 0;
    Schedule schedule_;
    Send send_;
};

}  // namespace dsp_panel
