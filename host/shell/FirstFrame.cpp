/*
 * Puts off a piece of work until a window's first expose, a timeout or, when there is no expose to
 * wait for, the next turn of the event loop, with all three paths meeting in runSoon.
 */
#include "host/shell/FirstFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace z83 {

void FirstFrame::then(QWidget& window, std::function<void()> work, std::chrono::milliseconds patience) {
    new FirstFrame(window, std::move(work), patience);
}

FirstFrame::FirstFrame(QWidget& window, std::function<void()> work, std::chrono::milliseconds patience)
    : QObject(&window), work_(std::move(work)) {
    QWindow* surface = window.windowHandle();
    if (!window.isVisible() || !surface || surface->isExposed()) {
        runSoon();
        return;
    }
    surface->installEventFilter(this);
    patience_.setSingleShot(true);
    connect(&patience_, &QTimer::timeout, this, &FirstFrame::runSoon);
    patience_.start(patience);
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the window handles it: the work is queued behind the paint that the expose brings.
    if (event->type() == QEvent::Expose)
        runSoon();
    return QObject::eventFilter(watched, event);
}

void FirstFrame::runSoon() {
    // Expose events can repeat and the timer may also fire; only the first call gets past this.
    if (std::exchange(scheduled_, true))
        return;
    patience_.stop();
    QTimer::singleShot(0, this, [this] {
        work_();
        // Deferred, as the lambda still belongs to this object.
        deleteLater();
    });
}

}  // namespace z83
