/*
 * Holds one pending call and its deadline under a mutex, while a worker thread sleeps until the
 * deadline passes or a change wakes it to look again.
 */
#include "host/link/ReconnectTimer.h"

namespace z83 {

ThreadReconnectTimer::ThreadReconnectTimer() : worker_([this] { run(); }) {}

ThreadReconnectTimer::~ThreadReconnectTimer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        call_ = nullptr;
    }
    changed_.notify_all();
    worker_.join();
}

void ThreadReconnectTimer::callAfter(std::chrono::milliseconds delay, std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        call_ = std::move(call);
        deadline_ = std::chrono::steady_clock::now() + delay;
    }
    changed_.notify_all();
}

void ThreadReconnectTimer::cancel() {
    {
        std::lock_guard lock(mutex_);
        call_ = nullptr;
    }
    changed_.notify_all();
}

void ThreadReconnectTimer::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!call_) {
            changed_.wait(lock);
            continue;
        }
        // A notification may mean a new deadline, a cancel or a stop, so the loop starts over
        // instead of firing.
        if (changed_.wait_until(lock, deadline_) == std::cv_status::no_timeout)
            continue;
        if (!call_ || std::chrono::steady_clock::now() < deadline_)
            continue;
        auto call = std::move(call_);
        call_ = nullptr;
        // Unlocked during the call, so it can itself use callAfter() or cancel() without deadlock.
        lock.unlock();
        call();
        lock.lock();
    }
}

}  // namespace z83
