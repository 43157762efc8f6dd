#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace dsp_panel {

// Where the panel's delayed sends get their timers. The program uses Qt single-shot timers on the UI
// thread; tests step a manual clock instead of sleeping.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    // Runs `callback` once, `delay` from now, on the UI event loop. There is no cancelling.
    virtual void singleShot(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    // The time on the same clock, from an arbitrary start (the editing history's merge window reads it).
    virtual std::chrono::milliseconds now() const = 0;
};

// Single-shot QTimers bound to `context`: a timer whose context has been destroyed never fires, so a
// pending send dies with the messenger it would have used.
class QtTimerSource final : public TimerSource {
public:
    explicit QtTimerSource(QObject* context);
    void singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
    std::chrono::milliseconds now() const override;

private:
    QObject* context_;
};

}  // namespace dsp_panel
