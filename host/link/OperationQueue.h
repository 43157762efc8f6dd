#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace z83 {

// The serial operation queue: one worker thread runs the operations one at a time, in the
// order they were added. A batch added at once stays together, so steps that depend on each
// other are never interleaved with operations added meanwhile from other threads.
class OperationQueue {
public:
    using Operation = std::function<void()>;

    OperationQueue();
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // False (and nothing queued) once the queue has stopped.
    bool add(Operation operation);
    bool add(std::vector<Operation> batch);

    // Lets the running operation finish, drops the rest and joins the worker. Idempotent.
    void stop();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Operation> pending_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace z83
