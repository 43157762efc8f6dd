/*
 * Catches Qt's log output in a plain function that gets no object passed, so the live recorder is
 * reached through a file-level pointer, which is set before the handler goes in and cleared after
 * the previous one is back.
 */
#include "tests/support/QtMessageRecorder.h"

namespace testsupport {
namespace {
QtMessageRecorder* active = nullptr;
}

QtMessageRecorder::QtMessageRecorder(QString fragment) : fragment_(std::move(fragment)) {
    active = this;
    previous_ = qInstallMessageHandler(&QtMessageRecorder::handle);
}

QtMessageRecorder::~QtMessageRecorder() {
    qInstallMessageHandler(previous_);
    active = nullptr;
}

QStringList QtMessageRecorder::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void QtMessageRecorder::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!active)
        return;
    if (message.contains(active->fragment_)) {
        std::lock_guard lock(active->mutex_);
        active->messages_.append(message);
    }
    if (active->previous_)
        active->previous_(type, context, message);
}

}  // namespace testsupport
