/*
 * Limits one value to a single running cycle: wait, send, await completion, and start again if the
 * value has moved on. lastValue_ holds what was set last and lastSentValue_ what went out last.
 * Scheduled steps are not cancelled; they compare generation_ and stop when a flush or reset has
 * raised it.
 */
#include "ui/provider/ScalarThrottle.h"

#include <utility>

namespace dsp_panel {

ScalarThrottle::ScalarThrottle(double startValue, Schedule schedule, Send send)
    : lastValue_(startValue), lastSentValue_(startValue), schedule_(std::move(schedule)), send_(std::move(send)) {}

void ScalarThrottle::send(double value, bool recursion) {
    if (!recursion) {
        if (value == lastValue_)
            return;
        lastValue_ = value;
    }
    if (isPending_)
        return;  // the running send picks up lastValue_ when it completes
    isPending_ = true;
    const auto generation = generation_;
    // The value is fixed when the timer starts: with 5 set at 0 ms and 7 at 100 ms, 5 goes at 300
    // ms, and 7 goes 300 ms after that call completes.
    schedule_(kDelay, [this, value, generation] {
        if (generation != generation_)
            return;
        lastSentValue_ = value;
        send_(value, [this, value, generation] {
            if (generation != generation_)
                return;
            isPending_ = false;
            if (value != lastValue_)
                send(lastValue_, true);
        });
    });
}

void ScalarThrottle::flush() {
    if (!isPending_)
        return;
    ++generation_;
    isPending_ = false;
    // Equal values mean the latest one is already on its way or was set back before anything went
    // out.
    if (lastValue_ != lastSentValue_) {
        lastSentValue_ = lastValue_;
        send_(lastValue_, [] {});
    }
}

void ScalarThrottle::reset(double deviceValue) {
    ++generation_;
    isPending_ = false;
    lastValue_ = deviceValue;
    lastSentValue_ = deviceValue;
}

}  // namespace dsp_panel
