#include "ui/util/TimerSource.h"

#include <QTimer>

#include <utility>

namespace dsp_panel {

QtTimerSource::QtTimerSource(QObject* context) : context_(context) {}

void QtTimerSource::singleShot(std::chrono::milliseconds delay, std::function<void()> callback) {
    QTimer::singleShot(delay, Qt::PreciseTimer, context_, [callback = std::move(callback)] { callback(); });
}

}  // namespace dsp_panel
