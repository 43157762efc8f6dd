#pragma once

#include <QObject>
#include <QSocketNotifier>

#include "host/link/TerminationSignals.h"

namespace z83 {

// SIGTERM and SIGINT on the event loop: the window quits as File > Quit does (the waiting edits sent, the
// queue finished, bounded, the port and its lock released) instead of the process dying mid-write.
class TerminationWatcher : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject* parent = nullptr);

signals:
    void terminationRequested(int signalNumber);

private:
    TerminationSignals signals_;
    QSocketNotifier notifier_;
};

}  // namespace z83
