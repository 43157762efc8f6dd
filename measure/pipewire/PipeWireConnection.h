#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <string>

#include <pipewire/pipewire.h>

namespace z83::measure {

// A dictionary the server sends (properties of the server, a node, a global) as texts.
[[nodiscard]] std::map<std::string, std::string> textsOf(const spa_dict* dict);

// How long the PipeWire backend waits for each thing; no wait is longer.
struct PipeWireTimeouts {
    std::chrono::milliseconds answer{2000};  // the server's answer to one round trip
    std::chrono::milliseconds start{5000};   // both streams linked and running
    std::chrono::milliseconds stall{2000};   // the recording gets no new frame
};

// One client connection to the PipeWire server: its own thread loop, context and core. Every event
// of the connection and of what is made on it runs on the loop's thread with the loop's lock held;
// code on other threads touches the core, and what hangs on it, only while holding `lock()`.
// Destroying the connection stops the loop first, so no callback runs after that.
class PipeWireConnection {
public:
    // Connects and waits for the server's first answer; AudioError::Kind::noServer when none comes.
    explicit PipeWireConnection(const PipeWireTimeouts& timeouts);
    ~PipeWireConnection();
    PipeWireConnection(const PipeWireConnection&) = delete;
    PipeWireConnection& operator=(const PipeWireConnection&) = delete;

    class Lock {
    public:
        explicit Lock(pw_thread_loop* loop) : loop_(loop) { pw_thread_loop_lock(loop_); }
        ~Lock() { pw_thread_loop_unlock(loop_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pw_thread_loop* loop_;
    };
    [[nodiscard]] Lock lock() const { return Lock(loop_); }

    // With the lock held: a round trip to the server, after which every event the server sent before
    // it has arrived. AudioError (stopped) when the answer does not come in time.
    void roundTrip();
    // With the lock held: waits until `done` is true (checked on every event and every 20 ms);
    // false at `deadline`; AudioError (cancelled) when `stop` is asked, (stopped) when the server leaves.
    bool waitUntil(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline,
                   const std::stop_token& stop = {});
    // Wakes waitUntil from the loop's thread.
    void wake();

    [[nodiscard]] pw_core* core() const { return core_; }
    // The server's properties (default.clock.rate, ...), from its first answer.
    [[nodiscard]] const std::map<std::string, std::string>& serverProperties() const { return serverProperties_; }
    [[nodiscard]] const PipeWireTimeouts& timeouts() const { return timeouts_; }

private:
    void release();
    static void onInfo(void* data, const pw_core_info* info);
    static void onDone(void* data, uint32_t id, int seq);
    static void onError(void* data, uint32_t id, int seq, int res, const char* message);

    PipeWireTimeouts timeouts_;
    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    spa_hook coreListener_{};
    int doneSeq_ = -1;
    std::string lost_;  // why the server went away, once it did
    std::map<std::string, std::string> serverProperties_;
};

}  // namespace z83::measure
