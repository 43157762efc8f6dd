/*
 * Runs delayed callbacks on Qt timers and reads time from a steady clock that wall-clock changes
 * cannot move.
 */
#include "ui/util/TimerSource.h"

#include <QTimer>

#include <utility>

namespace dsp_panel {

QtTimerSource::QtTimerSource(QObject* context) : context_(context) {}

void QtTimerSource::singleShot(std::chrono::milliseconds delay, std::function<void()> callback) {
    // Qt's coarse timers may be off by 5%; precise ones aim for millisecond accuracy.
    QTimer::singleShot(delay, Qt::PreciseTimer, context_, [callback = std::move(callback)] { callback(); });
}

std::chrono::milliseconds QtTimerSource::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace dsp_panel
