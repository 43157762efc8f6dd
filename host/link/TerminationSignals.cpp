#include "host/link/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace z83 {

namespace {

// What the handler may touch: a lock-free flag and a descriptor, nothing that allocates or locks.
std::atomic<int> signalWrite{-1};
std::atomic<bool> signalled{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void onTerminationSignal(int number) {
    if (signalled.exchange(true)) {
        // Asked twice: the user does not want to wait for the quit.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const auto written = ::write(signalWrite.load(), &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        pipe_[0] = pipe_[1] = -1;
    signalWrite = pipe_[1];
    signalled = false;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

TerminationSignals::~TerminationSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    signalWrite = -1;
    for (const int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

std::optional<int> TerminationSignals::take() {
    unsigned char byte = 0;
    if (pipe_[0] < 0 || ::read(pipe_[0], &byte, 1) != 1)
        return std::nullopt;
    return byte;
}

}  // namespace z83
