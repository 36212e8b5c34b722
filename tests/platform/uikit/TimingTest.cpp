/*
 * Steps a ManualScreenTime by hand and checks what hold watchers, repeating timers and animations
 * have done by each instant, so no test waits on the real clock. A test that needs time makes its
 * clock first, starts the watcher, timer or animation under it, and then calls advance() to run
 * whatever falls due. The last test has no clock: an InstantAnimations in scope makes the
 * animation finish within commit().
 */
#include "InstantAnimations.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/View.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
// When (seconds after start) a watcher of `threshold` fires, stepping the clock by `step`.
std::optional<double> holdFiresAt(double threshold, double holdFor)
{
    ManualScreenTime clock;
    const double start = clock.now();
    std::optional<double> firedAt;
    HoldWatcher watcher(threshold);
    watcher.start([&] { firedAt = clock.now() - start; });
    // The 1e-9 absorbs the rounding of many 0.01 steps; without it a sum just short of holdFor
    // would add one step more.
    while (clock.now() - start < holdFor - 1e-9)
        clock.advance(0.01);
    watcher.abandon();
    return firedAt;
}

TEST(HoldWatcher, FiresAtTheFirstPollAfterTheThreshold)
{
    struct Case {
        double threshold;
        double holdFor;
        std::optional<double> firesAt;
    };
    const Case cases[] = {
        {0.75, 1.0, 0.8},
        {0.55, 1.0, 0.6},
        {0.33, 1.0, 0.4},
        {0.28, 0.5, 0.3},
        {0.75, 0.7, std::nullopt},
        {0.28, 0.25, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto fired = holdFiresAt(c.threshold, c.holdFor);
        ASSERT_EQ(fired.has_value(), c.firesAt.has_value()) << c.threshold << " held " << c.holdFor;
        if (fired) {
            EXPECT_NEAR(*fired, *c.firesAt, 1e-6) << c.threshold;
        }
    }
}

TEST(HoldWatcher, AbandonedWatchNeverFires)
{
    ManualScreenTime clock;
    int fired = 0;
    HoldWatcher watcher(0.33);
    watcher.start([&] { ++fired; });
    clock.advance(0.2);
    // Abandoning at 0.2 s, before the 0.33 s threshold, ends the watch but keeps the touch-down
    // time readable.
    watcher.abandon();
    clock.advance(2.0);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_TRUE(watcher.touchDownTime().has_value());
}

TEST(MainTimer, RepeatsOnManualScreenTimeUntilStopped)
{
    ManualScreenTime clock;
    std::vector<double> fires;
    const double start = clock.now();
    MainTimer timer;
    // The callback stops its own timer on the third fire, at 3 x 0.07 = 0.21 s, though the
    // one-second advance has room for fourteen.
    timer.start(0.07, true, [&] {
        fires.push_back(clock.now() - start);
        if (fires.size() == 3)
            timer.stop();
    });
    clock.advance(1.0);
    ASSERT_EQ(fires.size(), 3u);
    EXPECT_NEAR(fires[2], 0.21, 1e-9);
}

TEST(Animation, ArrivesAfterItsDurationThenRunsTheCompletionOnce)
{
    ManualScreenTime clock;
    View view(QRect(0, 0, 10, 10));
    int completions = 0;
    Animation(0.3).frame(&view, QRect(100, 0, 10, 10)).alpha(&view, 0.0).commit([&] { ++completions; });
    clock.advance(0.15);
    // Only strictly between start and end, so the test holds for other easing curves too.
    EXPECT_GT(view.x(), 0);
    EXPECT_LT(view.x(), 100);
    EXPECT_EQ(completions, 0);
    clock.advance(0.2);
    EXPECT_EQ(view.geometry(), QRect(100, 0, 10, 10));
    EXPECT_DOUBLE_EQ(view.alpha(), 0.0);
    // A further second shows that the completion is not run again.
    clock.advance(1.0);
    EXPECT_EQ(completions, 1);
}

TEST(Animation, StoppedBlocksStandWhereTheyAreAndNeverComplete)
{
    ManualScreenTime clock;
    View view(QRect(0, 0, 10, 10));
    bool completed = false;
    Animation(0.3).frame(&view, QRect(100, 0, 10, 10)).commit([&] { completed = true; });
    clock.advance(0.15);
    const QRect stoppedAt = view.geometry();
    Animation::stopAll();
    clock.advance(1.0);
    EXPECT_EQ(view.geometry(), stoppedAt);
    EXPECT_FALSE(completed);
}

TEST(Animation, ZeroDurationSwitchFinishesInsideCommit)
{
    View view(QRect(0, 0, 10, 10));
    bool completed = false;
    {
        const InstantAnimations instantAnimations;
        Animation(5.0).frame(&view, QRect(1, 2, 3, 4)).commit([&] { completed = true; });
    }
    EXPECT_EQ(view.geometry(), QRect(1, 2, 3, 4));
    EXPECT_TRUE(completed);
}
} // namespace
