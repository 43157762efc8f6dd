/*
 * Checks that z83::OperationQueue runs operations singly and in order, keeps a batch in one piece
 * while several threads add, and drops waiting work once stopped. The operations write into a
 * Trace under its mutex, and each test waits for the expected count before it reads the order
 * without the lock. Each test declares the trace before the queue, so the queue is destroyed
 * first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "host/link/OperationQueue.h"

namespace {

// Collects what the operations did, in the order they did it.
struct Trace {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> order;
    int running = 0;
    int mostAtOnce = 0;

    void record(int value) {
        {
            std::lock_guard lock(mutex);
            order.push_back(value);
        }
        changed.notify_all();
    }
    // Gives up after five seconds, so a lost operation fails the test instead of hanging it.
    bool waitForCount(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return order.size() >= count; });
    }
};

TEST(OperationQueue, RunsOperationsOneAtATimeInTheOrderAdded) {
    Trace trace;
    z83::OperationQueue queue;
    constexpr int kCount = 200;
    for (int i = 0; i < kCount; ++i) {
        queue.add([&trace, i] {
            {
                std::lock_guard lock(trace.mutex);
                // The pre-increment counts this operation too, so two overlapping ones would raise
                // mostAtOnce to 2; the yield below gives an overlap the chance to show.
                trace.mostAtOnce = std::max(trace.mostAtOnce, ++trace.running);
            }
            std::this_thread::yield();
            {
                std::lock_guard lock(trace.mutex);
                --trace.running;
            }
            trace.record(i);
        });
    }
    ASSERT_TRUE(trace.waitForCount(kCount));
    std::vector<int> expected(kCount);
    for (int i = 0; i < kCount; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(trace.order, expected);
    EXPECT_EQ(trace.mostAtOnce, 1);
}

TEST(OperationQueue, KeepsABatchTogetherWhileOtherThreadsAdd) {
    Trace trace;
    z83::OperationQueue queue;
    constexpr int kBatches = 50;
    constexpr int kBatchSize = 3;
    std::vector<std::thread> adders;
    for (int t = 0; t < 4; ++t) {
        adders.emplace_back([&, t] {
            for (int b = 0; b < kBatches; ++b) {
                std::vector<z83::OperationQueue::Operation> batch;
                // Ids never overlap between batches: t = 1, b = 2 gives (50 + 2) * 3 = 156,
                // recorded as 156, 157, 158.
                const int id = (t * kBatches + b) * kBatchSize;
                for (int step = 0; step < kBatchSize; ++step)
                    batch.emplace_back([&trace, id, step] { trace.record(id + step); });
                queue.add(std::move(batch));
            }
        });
    }
    for (auto& adder : adders)
        adder.join();
    ASSERT_TRUE(trace.waitForCount(4 * kBatches * kBatchSize));
    for (std::size_t i = 0; i < trace.order.size(); i += kBatchSize) {
        const int first = trace.order[i];
        ASSERT_EQ(first % kBatchSize, 0) << "batch split at " << i;
        EXPECT_EQ(trace.order[i + 1], first + 1);
        EXPECT_EQ(trace.order[i + 2], first + 2);
    }
}

TEST(OperationQueue, StopLetsTheRunningOperationFinishAndDropsTheRest) {
    Trace trace;
    z83::OperationQueue queue;
    queue.add({
        [&] {
            // Called from inside the running operation, so a stop() that waited for that operation
            // would deadlock here.
            queue.stop();
            trace.record(1);
        },
        [&] { trace.record(2); },
    });
    ASSERT_TRUE(trace.waitForCount(1));
    queue.add([&] { trace.record(3); });
    queue.stop();
    EXPECT_EQ(trace.order, std::vector<int>{1});
}

}  // namespace
