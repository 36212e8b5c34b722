#include "platform/foundation/WorkerThread.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Posted jobs queue behind each other without holding the poster, run in order, and what they
// wrote is seen once waitUntilIdle returns; the worker is idle and reusable afterwards.
TEST(WorkerThreadTest, PostedJobsRunInOrderAndAreSeenWholeAfterTheWait)
{
    WorkerThread worker;
    std::vector<int> ran; // written only by the worker until the wait returns
    for (int round = 0; round < 3; ++round) {
        for (int job = 0; job < 100; ++job)
            worker.post([&ran, job] { ran.push_back(job); });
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
        WorkerThread worker;
        worker.run([held, &total] { total += 1; });
        worker.waitUntilIdle();
        EXPECT_EQ(held.use_count(), 1);
        for (int job = 0; job < 50; ++job)
            worker.post([held, &total] { total += 2; });
    }
    EXPECT_EQ(total, 101);
    EXPECT_EQ(held.use_count(), 1);
}
} // namespace
