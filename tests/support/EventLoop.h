#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Runs the Qt event loop until `done` holds or `timeout` passes; returns whether `done` held.
// For waiting on other threads and queued deliveries, never for measuring time.
bool processEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// Delivers everything already posted to this thread's event loop (queued channel messages included).
void drainEvents();

}  // namespace testsupport
