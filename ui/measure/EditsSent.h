#pragma once

#include "ui/util/TimerSource.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace dsp_panel {

class ControllerRegistry;

namespace measure_window {

// Waits until the equaliser's and the volume's edits have reached the host: none waits for its delayed send
// and every call made for them has had its reply, by which the host has queued its writes on the link.
// Verify's sweep starts only then, so it hears the bands and the volume Apply set.
class EditsSent {
public:
    static constexpr std::chrono::milliseconds kPollInterval{20};

    EditsSent(ControllerRegistry& registry, std::shared_ptr<TimerSource> timers);
    ~EditsSent();
    EditsSent(const EditsSent&) = delete;
    EditsSent& operator=(const EditsSent&) = delete;

    // Whether the edits are with the host now.
    [[nodiscard]] bool sent() const;
    // Calls `done(true)` once they are (at once when they already are), or `done(false)` when `bound` passes
    // first or a call goes unanswered (its reply timed out). A wait already running is dropped.
    void wait(std::chrono::milliseconds bound, std::function<void(bool sent)> done);
    void cancel();
    [[nodiscard]] bool waiting() const { return static_cast<bool>(done_); }

private:
    void poll();
    [[nodiscard]] std::uint64_t unansweredTimeouts() const;

    ControllerRegistry& registry_;
    std::shared_ptr<TimerSource> timers_;
    std::function<void(bool sent)> done_;
    std::chrono::milliseconds deadline_{0};
    std::uint64_t timeoutsBefore_ = 0;
    // The polls of an earlier wait carry an older generation and do nothing.
    std::uint64_t generation_ = 0;
    std::shared_ptr<EditsSent*> alive_;
};

}  // namespace measure_window
}  // namespace dsp_panel
