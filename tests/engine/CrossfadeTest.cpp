#include "EngineFixture.h"

namespace {
class CrossfadeTest : public EngineFixture {
protected:
    static DmxFrame frameWith(uint8_t channelOne)
    {
        DmxFrame frame{};
        frame[0] = channelOne;
        return frame;
    }
    int stepsUntilDone()
    {
        int steps = 0;
        while (engine.crossfadeTimerStep())
            ++steps;
        return steps;
    }
};

TEST_F(CrossfadeTest, TwoSecondsAtThirtyFramesSendsSixtyWholeFramesEndingOnTheTarget)
{
    int progressReports = 0;
    engine.startCrossfade(frameWith(0), frameWith(240), 2.0f, [&] { ++progressReports; });
    EXPECT_TRUE(engine.state().inTransitionMode);

    EXPECT_EQ(stepsUntilDone(), 60);
    const auto sent = sender->sent();
    ASSERT_EQ(sent.size(), 60u);
    EXPECT_EQ(sent.front().frame[0], 4); // 1/60 of the way
    EXPECT_EQ(sent.back().frame[0], 240);
    for (const auto& frame : sent)
        EXPECT_EQ(frame.numChannels, kDmxChannelCount);
    EXPECT_EQ(progressReports, 60);
    EXPECT_FALSE(engine.state().inTransitionMode);
    EXPECT_EQ(engine.state().transitionFrameCount, 0);
    EXPECT_FALSE(engine.crossfadeTimerStep());
}

TEST_F(CrossfadeTest, RecallDuringACrossfadeStartsFromTheLastMixedFrame)
{
    engine.startCrossfade(frameWith(0), frameWith(200), 2.0f, {});
    for (int step = 0; step < 30; ++step)
        engine.crossfadeTimerStep();
    ASSERT_EQ(sender->sent().back().frame[0], 100);

    engine.startCrossfade(frameWith(200), frameWith(40), 1.0f, {});
    EXPECT_TRUE(engine.state().transitionInterrupted);
    engine.crossfadeTimerStep();
    // 100 towards 40 by 1/30, not 200 towards 40.
    EXPECT_EQ(sender->sent().back().frame[0], 98);
    EXPECT_EQ(stepsUntilDone(), 29);
    EXPECT_EQ(sender->sent().back().frame[0], 40);
    EXPECT_FALSE(engine.state().transitionInterrupted);
}

TEST_F(CrossfadeTest, MasterLevelScalesTheFramesSentButNotTheMix)
{
    engine.setMasterDMXOutputLevel(0.5f);
    engine.startCrossfade(frameWith(0), frameWith(255), 4.0f / 30.0f, {});
    stepsUntilDone();
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{32, 64, 96, 128}));
    EXPECT_EQ(engine.state().transitionDmxdataCache[0], 255);
}

TEST_F(CrossfadeTest, StoppingEndsTheCrossfadeWithoutAnotherFrame)
{
    engine.startCrossfade(frameWith(0), frameWith(255), 1.0f, {});
    engine.crossfadeTimerStep();
    EXPECT_TRUE(engine.stopCrossfade());
    EXPECT_FALSE(engine.crossfadeTimerStep());
    EXPECT_EQ(sender->sent().size(), 1u);
    EXPECT_FALSE(engine.stopCrossfade());
}

TEST_F(CrossfadeTest, MasterLevelIsBoundedAndIgnoresNaN)
{
    struct Case {
        float level;
        bool taken;
        float stored;
    };
    for (const Case& c :
        {Case{0.25f, true, 0.25f}, Case{1.5f, true, 1.0f}, Case{-0.1f, true, 0.0f}, Case{NAN, false, 0.0f}}) {
        EXPECT_EQ(engine.setMasterDMXOutputLevel(c.level), c.taken) << c.level;
        EXPECT_EQ(engine.state().mMasterDMXOutputLevel, c.stored) << c.level;
    }
}
} // namespace
