#include "platform/http/HTTPRequestWorkers.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

// Each job resumes a suspended connection, so a stop that dropped one would leave it suspended.
TEST(HTTPRequestWorkers, StopRunsEveryJobHandedOverBeforeItAndRefusesLaterOnes)
{
    HTTPRequestWorkers workers(1s, [] {});
    ASSERT_TRUE(workers.start(1));
    std::atomic<int> ran{0};
    // The first job keeps the only worker busy, so the others are still waiting when stop comes.
    ASSERT_TRUE(workers.post([&ran] {
        std::this_thread::sleep_for(100ms);
        ++ran;
    }));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(workers.post([&ran] { ++ran; }));
    workers.stop();
    EXPECT_EQ(ran, 4);
    EXPECT_FALSE(workers.post([&ran] { ++ran; }));
    EXPECT_EQ(ran, 4);
}
