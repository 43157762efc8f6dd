/*
 * Runs operations one at a time, in order of arrival, on its own thread. Callers add under the
 * mutex and wake the worker; after stop, add returns false.
 */
#include "host/link/OperationQueue.h"

namespace z83 {

// The thread may run at once, so worker_ must be declared after the members run uses.
OperationQueue::OperationQueue() : worker_([this] { run(); }) {}

OperationQueue::~OperationQueue() {
    stop();
}

bool OperationQueue::add(Operation operation) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        pending_.push_back(std::move(operation));
    }
    wake_.notify_one();
    return true;
}

bool OperationQueue::add(std::vector<Operation> batch) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        for (auto& operation : batch)
            pending_.push_back(std::move(operation));
    }
    wake_.notify_one();
    return true;
}

void OperationQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Waiting operations are discarded; a running one finishes.
        pending_.clear();
    }
    wake_.notify_one();
    // A thread cannot join itself.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

void OperationQueue::run() {
    for (;;) {
        Operation next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_)
                return;
            next = std::move(pending_.front());
            pending_.pop_front();
        }
        // Called unlocked, so an operation may itself call add.
        next();
    }
}

}  // namespace z83
