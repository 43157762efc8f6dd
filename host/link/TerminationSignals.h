#pragma once

#include <csignal>
#include <optional>

namespace z83 {

// SIGTERM and SIGINT as a byte on a pipe, so a program ends as its own Quit ends it: the handler only
// writes the signal's number, and whoever watches readFd() (the window's event loop, z83ctl between its
// steps) does the work. A second signal of either kind ends the process at once, as the default would.
// One instance at a time; the handlers it replaced come back when it is destroyed.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Readable once a signal came.
    int readFd() const { return pipe_[0]; }
    // The signal that came (SIGTERM or SIGINT), without waiting; nothing when none came since the last call.
    std::optional<int> take();

private:
    int pipe_[2] = {-1, -1};
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

}  // namespace z83
