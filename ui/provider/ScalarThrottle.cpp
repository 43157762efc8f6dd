#include "ui/provider/ScalarThrottle.h"

#include <utility>

namespace dsp_panel {

ScalarThrottle::ScalarThrottle(double startValue, Schedule schedule, Send send)
    : lastValue_(startValue), schedule_(std::move(schedule)), send_(std::move(send)) {}

void ScalarThrottle::send(double value, bool recursion) {
    if (!recursion) {
        if (value == lastValue_)
            return;
        lastValue_ = value;
    }
    if (isPending_)
        return;  // the running send picks up lastValue_ when it completes
    isPending_ = true;
    schedule_(kDelay, [this, value] {
        send_(value, [this, value] {
            isPending_ = false;
            if (value != lastValue_)
                send(lastValue_, true);
        });
    });
}

}  // namespace dsp_panel
