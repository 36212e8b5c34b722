/*
 * Checks on a manual clock that FramePacer keeps frames on a grid of deadlines: each wait counts
 * from the last deadline, not from the moment it is called. Waits can be cut short by a callback
 * or a Wakeup, and the grid must stay put when they are. No real time needs to pass, so the
 * expected times are exact.
 */
#include "platform/foundation/FramePacer.h"

#include "platform/foundation/ManualClock.h"
#include "platform/foundation/Wakeup.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override { clock.setAutoAdvance(true); }

    Clock::Duration elapsed() const { return clock.now() - start; }

    // Members are built in this order: start and pacer both need the clock to exist already.
    ManualClock clock;
    const Clock::TimePoint start = clock.now();
    FramePacer pacer{clock};
};

TEST_F(FramePacerTest, EachFrameIsDueOnePeriodAfterTheLastDeadline)
{
    struct Step {
        const char* name;
        Clock::Duration work; // spent before the wait
        Clock::Duration period;
        Clock::Duration due; // since the start
    };
    // The steps build on each other. In the last, work moves the clock from 70 to 130 ms; the next
    // deadline would be 95 ms, 35 ms ago and more than one period, so the grid restarts at 130 +
    // 25 = 155 ms.
    const Step steps[] = {
        {"on time", 0ms, 10ms, 10ms},
        {"work within the period does not add up", 4ms, 10ms, 20ms},
        {"a new period counts from the last deadline", 0ms, 25ms, 45ms},
        {"late by less than a period: the next deadline still holds", 20ms, 25ms, 70ms},
        {"more than a period behind: a whole period from now, no late burst", 60ms, 25ms, 155ms},
    };
    for (const Step& step : steps) {
        clock.advance(step.work);
        pacer.wait(step.period);
        EXPECT_EQ(elapsed(), step.due) << step.name;
    }
}

TEST_F(FramePacerTest, SlicedWaitEndsEarlyWithoutMovingTheGrid)
{
    int looks = 0;
    // Ten slices of 10 ms, with a look before each: three looks allow a slice, the fourth ends the
    // wait at 30 ms.
    EXPECT_FALSE(pacer.wait(100ms, 10, [&] { return ++looks <= 3; }));
    EXPECT_EQ(looks, 4);
    EXPECT_EQ(elapsed(), 30ms) << "three slices slept";

    EXPECT_TRUE(pacer.wait(100ms, 10, [] { return true; }));
    EXPECT_EQ(elapsed(), 200ms) << "the next frame is still due a period after the one cut short";
}

TEST_F(FramePacerTest, AStopIsSeenWithinASliceHoweverLongThePeriod)
{
    struct Case {
        const char* name;
        double seconds;
        bool waitsWhole;
        Clock::Duration slept; // a stop is seen at the third look
    };
    const Case cases[] = {
        {"a day", 24.0 * 3600.0, false, 2 * FramePacer::kLongestSlice},
        {"a fade of 1e14 s spread over a billion steps", 1e14 / 1e9, false, 2 * FramePacer::kLongestSlice},
        {"a hundred years", 100.0 * 365.0 * 24.0 * 3600.0, false, 2 * FramePacer::kLongestSlice},
    };
    for (const Case& c : cases) {
        const Clock::TimePoint from = clock.now();
        // A new pacer for each case, so no deadline carries over from the one before.
        FramePacer fresh(clock);
        int looks = 0;
        // One slice is asked for, yet the stop is seen after two of the longest slices, so the
        // pacer must split the period further by itself.
        EXPECT_EQ(fresh.wait(secondsToDuration(c.seconds), 1, [&] { return ++looks < 3; }), c.waitsWhole) << c.name;
        EXPECT_EQ(clock.now() - from, c.slept) << c.name;
    }
}

TEST_F(FramePacerTest, ARaisedWakeupEndsTheWaitWithoutMovingTheGrid)
{
    Wakeup wakeup;
    wakeup.raise();
    EXPECT_TRUE(pacer.wait(100ms, wakeup));
    EXPECT_EQ(elapsed(), 0ms) << "not slept";

    EXPECT_FALSE(pacer.wait(100ms, wakeup)) << "the wakeup was taken";
    EXPECT_EQ(elapsed(), 200ms) << "the next frame is still due a period after the one cut short";
}
} // namespace
