/*
 * Swaps the process's SIGINT and SIGTERM handling for a flag while a guard lives; code that polls
 * the flag decides when to stop, and the guard's end puts the earlier handlers back.
 */
#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>

namespace z83::cli {

namespace {

std::atomic<bool> interruptedFlag{false};
// A signal handler may touch an atomic only when it is lock-free, so a platform where it is not
// must fail to compile.
static_assert(std::atomic<bool>::is_always_lock_free);

// One saved pair for the whole process, so guards must not nest: an inner one would save
// onInterrupt as the earlier handler.
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void onInterrupt(int) {
    interruptedFlag = true;
}

}  // namespace

InterruptGuard::InterruptGuard() {
    interruptedFlag = false;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a question waiting for its answer ends at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool interrupted() {
    return interruptedFlag;
}

}  // namespace z83::cli
