#include "platform/foundation/ManualClock.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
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

// Seconds from OSC, MIDI or a file can be anything; a duration past the clock's range would
// be an undefined cast, and a deadline past it an overflow.
TEST(SecondsToDuration, BoundsToACenturyEitherWayAndReadsNaNAsZero)
{
    const Clock::Duration century = secondsToDuration(kLongestDurationSeconds);
    const std::pair<double, Clock::Duration> cases[] = {
        {0.5, 500ms},
        {-0.25, -250ms},
        {1e14, century},
        {1e19, century},
        {std::numeric_limits<double>::infinity(), century},
        {-std::numeric_limits<double>::infinity(), -century},
        {std::numeric_limits<double>::quiet_NaN(), 0ms},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(secondsToDuration(seconds), expected) << seconds;
    EXPECT_LT(Clock::steady().now().time_since_epoch(), Clock::Duration::max() - century) << "a deadline fits";
}
} // namespace
