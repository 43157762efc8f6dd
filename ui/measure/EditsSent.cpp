/*
 * Polls two providers through the controller registry until neither holds a delayed send or an
 * open call, then reports through a callback. Each wait or cancel raises a generation number,
 * which turns timer shots still pending from before into no-ops.
 */
#include "ui/measure/EditsSent.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/VolumeController.h"

#include <utility>

namespace dsp_panel::measure_window {

EditsSent::EditsSent(ControllerRegistry& registry, std::shared_ptr<TimerSource> timers)
    : registry_(registry), timers_(std::move(timers)), alive_(std::make_shared<EditsSent*>(this)) {}

EditsSent::~EditsSent() = default;

bool EditsSent::sent() const {
    auto& peq = registry_.get<PeqController>().provider();
    auto& volume = registry_.get<VolumeController>().provider();
    return !peq.hasWaitingSend() && peq.unansweredCalls() == 0 && !volume.hasWaitingSend() &&
           volume.unansweredCalls() == 0;
}

std::uint64_t EditsSent::unansweredTimeouts() const {
    return registry_.get<PeqController>().provider().unansweredTimeouts() +
           registry_.get<VolumeController>().provider().unansweredTimeouts();
}

void EditsSent::wait(std::chrono::milliseconds bound, std::function<void(bool sent)> done) {
    ++generation_;
    done_ = std::move(done);
    deadline_ = timers_->now() + bound;
    // Timeouts are counted from here, so those from before this wait do not fail it.
    timeoutsBefore_ = unansweredTimeouts();
    poll();
}

void EditsSent::cancel() {
    ++generation_;
    done_ = nullptr;
}

void EditsSent::poll() {
    if (!done_)
        return;
    const bool unanswered = unansweredTimeouts() != timeoutsBefore_;
    const bool isSent = sent() && !unanswered;
    if (isSent || unanswered || timers_->now() >= deadline_) {
        // Emptied before the call, so `done` may start another wait without its new callback being
        // wiped afterwards.
        auto done = std::exchange(done_, nullptr);
        ++generation_;
        done(isSent);
        return;
    }
    // The shot may fire after this object is gone: `alive_` dies with it, so the lock then fails
    // and nothing is touched.
    timers_->singleShot(kPollInterval, [alive = std::weak_ptr<EditsSent*>(alive_), generation = generation_] {
        if (const auto self = alive.lock(); self && (*self)->generation_ == generation)
            (*self)->poll();
    });
}

}  // namespace dsp_panel::measure_window
