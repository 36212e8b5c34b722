#include "platform/foundation/ManualClock.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {
TEST(ManualClockTest, SleeperWakesOnlyWhenTimeIsAdvancedPastItsDeadline)
{
    ManualClock clock;
    const auto start = clock.now();
    std::atomic<bool> awake = false;
    std::thread sleeper([&] {
        clock.sleepFor(100ms);
        awake = true;
    });
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(99ms);
    EXPECT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(clock.nextWakeUp(), start + 100ms);
    EXPECT_FALSE(awake);
    clock.advance(1ms);
    // Due now, whether or not it has woken yet: no longer counted as sleeping.
    EXPECT_FALSE(clock.waitForSleepers(1, 0ms));
    EXPECT_FALSE(clock.nextWakeUp());
    sleeper.join();
    EXPECT_TRUE(awake);
    EXPECT_EQ(clock.now() - start, 100ms);
}

TEST(ManualClockTest, AutoAdvanceJumpsToEachDeadline)
{
    ManualClock clock;
    const auto start = clock.now();
    clock.setAutoAdvance(true);
    for (int step = 0; step < 10; ++step)
        clock.sleepFor(100ms);
    clock.sleepUntil(start); // a deadline in the past returns at once
    EXPECT_EQ(clock.now() - start, 1s);
}

TEST(ManualClockTest, SteadyClockSleepsUntilTheDeadline)
{
    Clock& clock = Clock::steady();
    const auto deadline = clock.now() + 2ms;
    clock.sleepUntil(deadline);
    EXPECT_GE(clock.now(), deadline);
}
} // namespace
