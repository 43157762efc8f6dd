#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace z83 {

// The connection manager's back-off: one pending delayed call at a time. Tests put a timer of
// their own behind it and fire it by hand.
class ReconnectTimer {
public:
    virtual ~ReconnectTimer() = default;
    // Runs `call` once after `delay`, on the timer's own thread, replacing a call still pending.
    virtual void callAfter(std::chrono::milliseconds delay, std::function<void()> call) = 0;
    virtual void cancel() = 0;
};

// A thread that sleeps on a condition variable until the deadline: no polling while it waits.
class ThreadReconnectTimer final : public ReconnectTimer {
public:
    ThreadReconnectTimer();
    ~ThreadReconnectTimer() override;
    ThreadReconnectTimer(const ThreadReconnectTimer&) = delete;
    ThreadReconnectTimer& operator=(const ThreadReconnectTimer&) = delete;

    void callAfter(std::chrono::milliseconds delay, std::function<void()> call) override;
    void cancel() override;

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> call_;
    std::chrono::steady_clock::time_point deadline_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace z83
