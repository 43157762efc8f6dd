/*
 * Turns termination signals read from a descriptor into Qt signals.
 */
#include "host/shell/TerminationWatcher.h"

#include <csignal>

#include "host/protocol/Log.h"

namespace z83 {

// notifier_ needs the descriptor from signals_, so signals_ must stay declared first.
TerminationWatcher::TerminationWatcher(QObject* parent)
    : QObject(parent), notifier_(signals_.readFd(), QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] {
        // One activation can cover several signals, so this drains them all.
        while (const auto number = signals_.take()) {
            logFormat("%s: quitting as Quit does", *number == SIGINT ? "SIGINT" : "SIGTERM");
            emit terminationRequested(*number);
        }
    });
}

}  // namespace z83
