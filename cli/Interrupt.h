#pragma once

namespace z83::cli {

// While one lives, Ctrl-C (and SIGTERM) only note that the user asked to stop: a backup, restore or
// measurement stops at its next step and puts things back instead of the process ending half-way.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Whether Ctrl-C or SIGTERM came since the guard was made.
[[nodiscard]] bool interrupted();

}  // namespace z83::cli
