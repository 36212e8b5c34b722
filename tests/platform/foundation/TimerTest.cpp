/*
 * Checks when timers fire, stop and are released, against real time on the Qt event loop.
 * Callbacks are expected only while a test processes events, so waiting goes through one of two
 * helpers: one runs the loop until something has happened, the other runs it for a fixed time to
 * show that nothing more does.
 */
#include "platform/foundation/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <thread>

namespace {
// Runs the event loop until `done` holds or a generous real-time limit passes.
template <class Predicate> bool runLoopUntil(Predicate done, int limitMilliseconds = 5000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        // The condition is asked again before the limit is looked at, so one met during the last
        // pass still counts.
        if (elapsed.elapsed() > limitMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void runLoopFor(int milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(TimerTest, OneShotFiresOnceEvenWithoutAHandle)
{
    int fired = 0;
    bool validInside = false;
    // Only a weak pointer is kept, so the test itself does not keep the timer alive until it
    // fires.
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(0.005, false, [&](Timer& timer) {
        ++fired;
        validInside = timer.isValid();
    });
    ASSERT_TRUE(runLoopUntil([&] { return fired > 0; }));
    // Six intervals of 5 ms, in which a second firing would show.
    runLoopFor(30);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(validInside);
    EXPECT_TRUE(weak.expired()) << "a fired one-shot timer is released";
}

TEST(TimerTest, RepeatingTimerRunsUntilInvalidatedInsideItsCallback)
{
    int fired = 0;
    auto timer = Timer::scheduledTimer(
        0.002, true,
        [&](Timer& self) {
            if (++fired == 3)
                self.invalidate();
        },
        Timer::Precision::Precise);
    ASSERT_TRUE(runLoopUntil([&] { return fired == 3; }));
    runLoopFor(30);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.002);
}

TEST(TimerTest, InvalidatedTimerNeverFires)
{
    const struct {
        const char* label;
        bool fromOtherThread;
    } cases[] = {{"same thread", false}, {"other thread", true}};
    for (const auto& row : cases) {
        bool fired = false;
        auto timer = Timer::scheduledTimer(0.005, true, [&] { fired = true; });
        if (row.fromOtherThread)
            std::thread([&] { timer->invalidate(); }).join();
        else
            timer->invalidate();
        // The other thread has been joined by now, so its call to invalidate has returned before
        // this read.
        EXPECT_FALSE(timer->isValid()) << row.label;
        runLoopFor(30);
        EXPECT_FALSE(fired) << row.label;
        timer->invalidate(); // a second time is harmless
    }
}

// The leak checker fails this program if the timer's parts outlive the end of the program.
TEST(TimerTest, TimerStillScheduledAtExitIsReleased)
{
    Timer::scheduledTimer(10.0, true, [] {});
}

TEST(TimerTest, ZeroIntervalStillYieldsToTheLoop)
{
    int fired = 0;
    auto timer = Timer::scheduledTimer(0.0, true, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    ASSERT_TRUE(runLoopUntil([&] { return fired >= 2; }));
    // The callback writes to a local variable, so the repeating timer must be stopped before the
    // test returns.
    timer->invalidate();
}
} // namespace
