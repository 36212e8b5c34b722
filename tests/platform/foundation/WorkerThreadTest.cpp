#include "platform/foundation/WorkerThread.h"

#include "LogCapture.h"
#include "platform/foundation/ThreadStart.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Posted jobs queue behind each other without holding the poster, run in order, and what they
// wrote is seen once waitUntilIdle returns; the worker is idle and reusable afterwards.
TEST(WorkerThreadTest, PostedJobsRunInOrderAndAreSeenWholeAfterTheWait)
{
    WorkerThread worker("test");
    std::vector<int> ran; // written only by the worker until the wait returns
    for (int round = 0; round < 3; ++round) {
        for (int job = 0; job < 100; ++job)
            ASSERT_TRUE(worker.post([&ran, job] { ran.push_back(job); }));
        worker.waitUntilIdle();
        ASSERT_EQ(ran.size(), 100u);
        for (int job = 0; job < 100; ++job)
            EXPECT_EQ(ran[job], job);
        ran.clear();
    }
}

// The destructor lets every job handed over end, and each job's captures are let go before the
// next waiter goes on.
TEST(WorkerThreadTest, EndingFinishesTheQueueAndJobsLetGoOfWhatTheyHold)
{
    auto held = std::make_shared<int>(0);
    int total = 0;
    {
        WorkerThread worker("test");
        ASSERT_TRUE(worker.run([held, &total] { total += 1; }));
        worker.waitUntilIdle();
        EXPECT_EQ(held.use_count(), 1);
        for (int job = 0; job < 50; ++job)
            ASSERT_TRUE(worker.post([held, &total] { total += 2; }));
    }
    EXPECT_EQ(total, 101);
    EXPECT_EQ(held.use_count(), 1);
}

// A thread the system refuses costs the jobs handed over meanwhile, which the owner is told of,
// never the process; a later job starts it.
TEST(WorkerThreadTest, ARefusedThreadRefusesItsJobsUntilItCanStart)
{
    const LogCapture log;
    std::optional<WorkerThread> worker;
    int ran = 0;
    {
        const ThreadStart::RefusalForTesting refusal;
        worker.emplace("test");
        EXPECT_FALSE(worker->post([&ran] { ++ran; }));
        EXPECT_FALSE(worker->run([&ran] { ++ran; }));
        worker->waitUntilIdle();
    }
    EXPECT_TRUE(log.contains("Could not start the test thread"));
    EXPECT_TRUE(worker->post([&ran] { ++ran; }));
    worker->waitUntilIdle();
    EXPECT_EQ(ran, 1);
}
} // namespace
