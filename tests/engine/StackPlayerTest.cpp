#include "EngineFixture.h"

#include <thread>

namespace {
class StackPlayerTest : public EngineFixture {
protected:
    void play(PlaybackShow playing, int stack, int item, int loopMode)
    {
        engine.state().selectedStackIndex = stack;
        engine.state().selectedCueIndex = item;
        engine.state().shownStackIndex = stack;
        engine.state().loopMode = loopMode;
        ASSERT_TRUE(engine.startStackPlayback(std::move(playing)));
    }
    // Waits for a run that ends by itself.
    void waitForEnd()
    {
        ASSERT_TRUE(waitUntil([&] { return !engine.isPlaybackRunning(); }));
        engine.stopStackPlayback();
        deliverReports();
    }
    // Runs of equal values of channel 1: {value, frames}.
    std::vector<std::pair<int, int>> runs() const
    {
        std::vector<std::pair<int, int>> result;
        for (int value : sender->channelValues(1)) {
            if (result.empty() || result.back().first != value)
                result.push_back({value, 0});
            ++result.back().second;
        }
        return result;
    }
};

TEST_F(StackPlayerTest, HoldSendsFramesCountedInSinglePrecision)
{
    struct Case {
        float hold;
        bool powerSaving;
        int frames;
    };
    for (const Case& c : {Case{6.0f, false, 180}, Case{6.0f, true, 61}, Case{1.0f, false, 31}, Case{0.0f, false, 1}}) {
        sender->clear();
        engine.settings().powerSavingEnabled = c.powerSaving;
        play(show({{item(cue(77), c.hold, 0.0f)}}), 0, 0, StackPlayer::PlayStackOnce);
        waitForEnd();
        const auto held = runs();
        ASSERT_EQ(held.size(), 2u) << c.hold;
        EXPECT_EQ(held[0], std::make_pair(77, c.frames)) << c.hold << " s, power saving " << c.powerSaving;
        EXPECT_EQ(held[1], std::make_pair(0, 1)); // the cut to black that ends the stack
    }
}

TEST_F(StackPlayerTest, PlayOnceFadesInHoldsCrossfadesAndFadesOutWithTheLastCuesFadeOut)
{
    engine.settings().outputOnStackCueChange = false;
    play(show({{item(cue(90), 2.0f, 0.5f), item(cue(30, 512, 3.0f), 2.0f, 1.0f)}}), 0, 0, StackPlayer::PlayStackOnce);
    waitForEnd();

    const auto values = sender->channelValues(1);
    // 2 s at 30 frames per second holds for 60 frames.
    ASSERT_EQ(values.size(), 15u + 60 + 30 + 60 + 90);
    EXPECT_EQ(values[0], 6); // from black, 1/15 of the way
    EXPECT_EQ(values[14], 90);
    EXPECT_EQ(values[15 + 60], 88);
    EXPECT_EQ(values[15 + 60 + 29], 30);
    EXPECT_EQ(values[15 + 60 + 30 + 60], 30); // 29.67: 1/90 of the way to black
    EXPECT_EQ(values.back(), 0);
    EXPECT_EQ(observer.calls.filter("item").join(", "), "item 0, item 1, item 0");
    EXPECT_TRUE(observer.calls.contains("finished"));
    EXPECT_FALSE(engine.state().isPlaying);
}

TEST_F(StackPlayerTest, LoopStackStartedAtALaterItemCutsItInAndCrossfadesOnInOrder)
{
    // A 30, B 60, C 90; no holds, 0.1 s fades (3 frames).
    stopAfterFrames(20);
    play(show({{item(cue(30), 0.0f, 0.1f), item(cue(60), 0.0f, 0.1f), item(cue(90), 0.0f, 0.1f)}}), 0, 2,
        StackPlayer::LoopStack);
    waitForEnd();
    EXPECT_EQ(sender->channelValues(1),
        (std::vector<int>{90, 70, 50, 30, // C cut in and held, then C -> A
            30, 40, 50, 60, // A held, A -> B
            60, 70, 80, 90, // B held, B -> C
            90, 70, 50, 30, // and round again
            30, 40, 50, 60}));
    EXPECT_TRUE(observer.calls.filter("item").join(", ").startsWith("item 2, item 0, item 1, item 2, item 0"));
}

TEST_F(StackPlayerTest, LoopAllStacksSkipsEmptyStacksAndMovesTheSelectionAcrossStacks)
{
    stopAfterFrames(8);
    play(show({{item(cue(10), 0.0f, 0.0f)}, {}, {item(cue(20), 0.0f, 0.0f)}, {item(cue(30), 0.0f, 0.0f)}}), 2, 0,
        StackPlayer::LoopAllStacks);
    waitForEnd();
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{20, 30, 30, 10, 10, 20, 20, 30}));
    EXPECT_TRUE(observer.calls.filter("stack").join(", ").startsWith("stack 3, stack 0, stack 2"));
}

TEST_F(StackPlayerTest, PlayAllStacksOnceEndsWithAFadeToBlackAndResetsTheSelection)
{
    play(show({{item(cue(10), 0.0f, 0.0f)}, {item(cue(20, 512, 0.1f), 0.0f, 0.0f)}}), 1, 0,
        StackPlayer::PlayAllStacksOnce);
    waitForEnd();
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{20, 13, 7, 0}));
    EXPECT_EQ(engine.state().selectedStackIndex, 0);
    EXPECT_EQ(engine.state().selectedCueIndex, 0);
    EXPECT_TRUE(observer.calls.contains("finished"));
}

TEST_F(StackPlayerTest, BlackoutDuringPlaybackSendsZeroFramesOfTheWholeUniverse)
{
    engine.settings().sendFullUniverse = false;
    engine.state().outputEnabled = false;
    stopAfterFrames(3);
    play(show({{item(cue(50, 24), 0.0f, 0.0f)}}), 0, 0, StackPlayer::LoopStack);
    waitForEnd();
    for (const auto& sent : sender->sent()) {
        EXPECT_EQ(sent.frame[0], 0);
        EXPECT_EQ(sent.numChannels, kDmxChannelCount);
    }
}

TEST_F(StackPlayerTest, NothingStartsWithoutAStackThatHasItems)
{
    engine.state().selectedStackIndex = 1;
    EXPECT_FALSE(engine.startStackPlayback(show({{item(cue(10), 1.0f, 0.0f)}, {}})));
    EXPECT_FALSE(engine.isPlaybackRunning());
    EXPECT_FALSE(engine.state().cuePlaybackEnabled);
}

TEST_F(StackPlayerTest, StoppingWaitsUntilTheThreadHasEnded)
{
    play(show({{item(cue(10), 60.0f, 0.0f)}}), 0, 0, StackPlayer::LoopStack);
    while (sender->sent().size() < 10)
        std::this_thread::yield();
    engine.stopStackPlayback();
    const size_t framesAtStop = sender->sent().size();
    EXPECT_FALSE(engine.isPlaybackRunning());
    EXPECT_FALSE(engine.state().cuePlaybackEnabled);
    EXPECT_FALSE(engine.state().isPlaying);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sender->sent().size(), framesAtStop);
}
// A run that ended by itself while the next one was being started: its "finished" is still
// queued when the next run begins, and must not reach the screens as the new run's end.
TEST_F(StackPlayerTest, TheReportsOfAReplacedRunAreDropped)
{
    play(show({{item(cue(10), 0.1f, 0.0f)}}), 0, 0, StackPlayer::PlayItemOnce);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (engine.isPlaybackRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_FALSE(engine.isPlaybackRunning());

    play(show({{item(cue(20), 60.0f, 0.0f)}}), 0, 0, StackPlayer::LoopStack);
    deliverReports();
    EXPECT_FALSE(observer.calls.contains("finished"));
    engine.stopStackPlayback();
}

// A run restarted midway through a crossfade (a move, a new loop mode, an edit while playing)
// hides the progress bar it showed, so the new run's hold shows no stale crossfade.
TEST_F(StackPlayerTest, ARunRestartedMidwayThroughACrossfadeHidesItsProgress)
{
    constexpr Clock::Duration kPeriod = std::chrono::nanoseconds(1'000'000'000 / 30);
    const auto stackShow = [] { return show({{item(cue(0), 0.0f, 0.0f), item(cue(200), 60.0f, 2.0f)}}); };
    clock.setAutoAdvance(false);
    play(stackShow(), 0, 0, StackPlayer::LoopStack);
    for (int period = 0; period < 10 && sender->sent().size() < 3; ++period) {
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(kPeriod);
    }
    ASSERT_TRUE(clock.waitForSleepers(1));
    deliverReports();
    ASSERT_EQ(observer.calls.filter("transition progress").join(", "), "show transition progress");

    // The run sleeping on the stopped clock wakes once it is asked to stop, and goes no further.
    std::thread release([this] {
        while (engine.state().cuePlaybackEnabled)
            std::this_thread::yield();
        clock.setAutoAdvance(true);
    });
    engine.stopStackPlayback();
    release.join();
    clock.setAutoAdvance(false);
    play(stackShow(), 0, 1, StackPlayer::LoopStack);
    ASSERT_TRUE(clock.waitForSleepers(1));
    deliverReports();
    EXPECT_EQ(
        observer.calls.filter("transition progress").join(", "), "show transition progress, hide transition progress");
    clock.setAutoAdvance(true);
    engine.stopStackPlayback();
}
} // namespace
