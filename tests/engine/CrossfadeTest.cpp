/*
 * Runs crossfades on the engine's own thread against a manual clock and checks the frames that
 * reach the recording sender. A test either lets the clock run by itself until the fade ends, or
 * stops it and moves it one frame period at a time to look at a fade midway. Progress for the
 * screens takes a separate path: it arrives only when the test calls updateOutputData, as the main
 * loop's tick would. The remaining tests cover the master level and who may send while a stack
 * plays.
 */
#include "EngineFixture.h"

#include <algorithm>

namespace {
class CrossfadeTest : public EngineFixture {
protected:
    static DmxFrame frameWith(uint8_t channelOne)
    {
        DmxFrame frame{};
        frame[0] = channelOne;
        return frame;
    }
    // Runs the crossfade thread to its end; the main loop runs no pass meanwhile.
    int stepsUntilDone()
    {
        // Counting from here leaves out frames sent earlier, so a test can step part of a fade
        // first and then ask how many frames were left.
        const size_t before = sender->sent().size();
        clock.setAutoAdvance(true);
        engine.waitUntilCrossfadeEnded();
        return int(sender->sent().size() - before);
    }
    // On the stopped clock: lets the crossfade thread send `frames` more frames, one period
    // apart, and waits until it sleeps again.
    void step(int frames)
    {
        // The thread must be asleep before the clock moves, or the advance could happen before it
        // has set its deadline. The wait after the loop makes sure the last frame is out before
        // the test reads it. A failed ASSERT leaves only this helper, not the calling test.
        for (int frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(clock.waitForSleepers(1));
            clock.advance(kPeriod);
        }
        ASSERT_TRUE(clock.waitForSleepers(1));
    }
    // Integer division drops the fraction, giving 33,333,333 ns; thirty periods end 10 ns short of
    // a second.
    static constexpr Clock::Duration kPeriod = std::chrono::nanoseconds(1'000'000'000 / 30);
};

TEST_F(CrossfadeTest, FramesLeaveOnTimeWhileTheMainLoopIsBlockedAndTheTickCarriesItsProgress)
{
    clock.setAutoAdvance(false);
    std::vector<float> progress;
    const auto start = clock.now();
    engine.startCrossfade(frameWith(0), frameWith(240), 2.0f, [&](float percent) { progress.push_back(percent); });
    EXPECT_TRUE(engine.state().inTransitionMode);

    // 2 s at 30 frames per second make 60 steps. The start frame itself is not sent: the first
    // frame is already one step in, 240 / 60 = 4.
    EXPECT_EQ(stepsUntilDone(), 60);
    const auto sent = sender->sent();
    ASSERT_EQ(sent.size(), 60u);
    EXPECT_EQ(sent.front().frame[0], 4); // 1/60 of the way
    EXPECT_EQ(sent.back().frame[0], 240);
    for (size_t frame = 0; frame < sent.size(); ++frame) {
        EXPECT_EQ(sent[frame].numChannels, kDmxChannelCount);
        // Frame k leaves k periods after the start, on the crossfade's own deadlines.
        EXPECT_NEAR(std::chrono::duration<double>(sent[frame].time - start).count(), double(frame + 1) / 30.0, 1e-6);
    }
    EXPECT_FALSE(engine.state().inTransitionMode);
    EXPECT_EQ(engine.state().transitionFrameCount, 0);
    EXPECT_TRUE(progress.empty()) << "the screens hear nothing until the main loop runs";

    deliverReports();
    EXPECT_TRUE(progress.empty()) << "the fade queues nothing for the main loop: it wakes it for no step";
    // One tick after 60 steps yields a single report, so the steps in between are dropped and only
    // the latest value is kept.
    engine.updateOutputData();
    EXPECT_EQ(progress, std::vector<float>{1.0f}) << "the tick passes on the newest progress";
    engine.updateOutputData();
    EXPECT_EQ(progress, std::vector<float>{1.0f}) << "and only once";
}

TEST_F(CrossfadeTest, RecallDuringACrossfadeStartsFromTheLastMixedFrame)
{
    clock.setAutoAdvance(false);
    engine.startCrossfade(frameWith(0), frameWith(200), 2.0f, {});
    // Half of the 60 steps, so channel one stands at 100 on its way from 0 to 200.
    step(30);
    ASSERT_EQ(sender->sent().back().frame[0], 100);

    engine.startCrossfade(frameWith(200), frameWith(40), 1.0f, {});
    EXPECT_TRUE(engine.state().transitionInterrupted);
    step(1);
    // 100 towards 40 by 1/30, not 200 towards 40.
    EXPECT_EQ(sender->sent().back().frame[0], 98);
    // The new fade has 30 steps, and one was sent by step(1) above.
    EXPECT_EQ(stepsUntilDone(), 29);
    EXPECT_EQ(sender->sent().back().frame[0], 40);
    EXPECT_FALSE(engine.state().transitionInterrupted);
}

TEST_F(CrossfadeTest, MasterLevelScalesTheFramesSentButNotTheMix)
{
    engine.setMasterDMXOutputLevel(0.5f);
    engine.startCrossfade(frameWith(0), frameWith(255), 4.0f / 30.0f, {});
    stepsUntilDone();
    // Four steps mix to 64, 128, 191 and 255. Half of these is 32, 64, 95.5 and 127.5, and the
    // halves round to the even numbers 96 and 128.
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{32, 64, 96, 128}));
    // The cache keeps the unscaled mix. If it held the scaled bytes, a fade starting from it would
    // have the master applied twice.
    EXPECT_EQ(engine.state().transitionDmxdataCache[0], 255);
}

// The output frame keeps the frame the crossfade started from until the next build.
TEST_F(CrossfadeTest, ASenderStartingAfterACrossfadeBeginsWithItsLastFrame)
{
    engine.startCrossfade(frameWith(0), frameWith(200), 4.0f / 30.0f, {});
    stepsUntilDone();
    EXPECT_EQ(engine.frameOnStage()[0], 200);
}

TEST_F(CrossfadeTest, StoppingEndsTheCrossfadeWithoutAnotherFrameOrReport)
{
    clock.setAutoAdvance(false);
    std::vector<float> progress;
    engine.startCrossfade(frameWith(0), frameWith(255), 1.0f, [&](float percent) { progress.push_back(percent); });
    step(1);
    EXPECT_TRUE(engine.stopCrossfade());
    // Goes past all the deadlines the 1 s fade had left, so a thread still running would send more
    // than the one frame counted below.
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(sender->sent().size(), 1u);
    deliverReports();
    engine.updateOutputData();
    EXPECT_TRUE(progress.empty()) << "a report of a stopped crossfade would move a cursor the stop has set";
    EXPECT_FALSE(engine.stopCrossfade());
}

// Stack playback owns the stage: a recall while it plays (a remote cue button) adds no fade of
// its own, which would send between the stack's frames and end the stack's fades.
TEST_F(CrossfadeTest, ARecallWhileAStackPlaysLeavesTheStageToTheStack)
{
    constexpr int kStackFrames = 100;
    // The item holds for 60 s, so playback is ended by the frame count while the cue is still on
    // stage.
    stopAfterFrames(kStackFrames);
    PlaybackShow playing;
    playing.stacks.push_back(PlaybackStack{0, {item(cue(50), 60.0f, 0.0f)}});
    clock.setAutoAdvance(false);
    engine.state().loopMode = StackPlayer::LoopStack;
    ASSERT_TRUE(engine.startStackPlayback(std::move(playing)));
    // Playback must have reached its first wait before the recall, so that the two really overlap.
    ASSERT_TRUE(clock.waitForSleepers(1));

    EXPECT_FALSE(engine.startCrossfade(frameWith(0), frameWith(240), 1.0f, {}));
    clock.setAutoAdvance(true);
    engine.waitUntilCrossfadeEnded();
    ASSERT_TRUE(waitUntil([&] { return !engine.isPlaybackRunning(); }));

    const auto values = sender->channelValues(1);
    // At least, not exactly: clearing the flag does not take effect at once, and another frame may
    // still follow.
    EXPECT_GE(values.size(), size_t(kStackFrames));
    EXPECT_EQ(std::count(values.begin(), values.end(), 50), std::ptrdiff_t(values.size()));
}

TEST_F(CrossfadeTest, MasterLevelIsBoundedAndIgnoresNaN)
{
    struct Case {
        float level;
        bool taken;
        float stored;
    };
    // The cases share one engine and their order matters: NaN is refused and must leave the 0
    // stored by the case before it. Levels out of range count as taken, although they are clamped
    // to 0 or 1.
    for (const Case& c :
        {Case{0.25f, true, 0.25f}, Case{1.5f, true, 1.0f}, Case{-0.1f, true, 0.0f}, Case{NAN, false, 0.0f}}) {
        EXPECT_EQ(engine.setMasterDMXOutputLevel(c.level), c.taken) << c.level;
        EXPECT_EQ(engine.state().mMasterDMXOutputLevel, c.stored) << c.level;
    }
}
} // namespace
