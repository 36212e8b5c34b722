#include "EngineFixture.h"
#include "ThreadsRefused.h"
#include "WaitUntil.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {
class CueGoTest : public EngineFixture {
protected:
    // The thread's last report follows the end of its crossfade: waits for the thread itself.
    void waitForGo()
    {
        engine.waitUntilGoEnded();
        ASSERT_FALSE(engine.state().inTransitionMode);
        deliverReports();
    }
    // A GO sleeping on the stopped clock gets going again once its crossfade is ended.
    std::thread releaseClockWhenTransitionEnds()
    {
        return std::thread([this] {
            while (engine.state().inTransitionMode)
                std::this_thread::yield();
            clock.setAutoAdvance(true);
        });
    }
    // A GO to 200 over 2 s, ended by `stop` `elapsed` seconds in: the level it left on the wire.
    int stopAGoMidway(double elapsed, const std::function<void(OutputEngine&)>& stop = &OutputEngine::stopGo)
    {
        clock.setAutoAdvance(false);
        engine.goToCue(item(cue(200), 1.0f, 2.0f));
        EXPECT_TRUE(clock.waitForSleepers(1));
        clock.advance(secondsToDuration(elapsed));
        // The GO sends the step due by then and sleeps again before it is stopped.
        EXPECT_TRUE(clock.waitForSleepers(1, kPatience));
        std::thread release = releaseClockWhenTransitionEnds();
        stop(engine);
        release.join();
        return sender->sent().back().frame[0];
    }
};

TEST_F(CueGoTest, TimedGoCrossfadesOverItsOwnLengthWhateverTheItemsFade)
{
    engine.state().useMSCTimedGoLength = true;
    engine.state().mscTimedGoLength = 3.0f;
    const auto start = clock.now();
    engine.goToCue(item(cue(180), 1.0f, 0.0f));
    waitForGo();

    const auto sent = sender->sent();
    ASSERT_EQ(sent.size(), 90u);
    EXPECT_EQ(sent.front().frame[0], 2);
    EXPECT_EQ(sent.back().frame[0], 180);
    // Frame k goes out k periods after the start: the last one 89/30 s in.
    EXPECT_NEAR(std::chrono::duration<double>(sent.back().time - start).count(), 89.0 / 30.0, 1e-6);
    EXPECT_EQ(engine.state().dmxdata[0], 180);
    EXPECT_EQ(observer.calls.join(", "), "show transition progress, hide transition progress");
}

TEST_F(CueGoTest, WithoutALengthGoCutsAndFadeOutSendsBlackWithTheCuesChannelCount)
{
    engine.settings().sendFullUniverse = false;
    engine.goToCue(item(cue(180, 37), 1.0f, 0.0f));
    engine.fadeOutCue(item(cue(180, 37), 1.0f, 0.0f));
    const auto sent = sender->sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].frame[0], 180);
    EXPECT_EQ(sent[0].numChannels, 38);
    EXPECT_EQ(sent[1].frame[0], 0);
    EXPECT_EQ(sent[1].numChannels, 38);
    EXPECT_FALSE(engine.state().outputChanged);
}

TEST_F(CueGoTest, FadeOutGoesFromTheOutputToBlack)
{
    engine.state().dmxdata[0] = 90;
    engine.fadeOutCue(item(cue(180), 1.0f, 0.1f));
    waitForGo();
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{60, 30, 0}));
    EXPECT_EQ(engine.state().dmxdata[0], 0);
}

TEST_F(CueGoTest, StoppingAGoMakesTheFrameLastSentTheStartOfTheNext)
{
    const int reached = stopAGoMidway(0.5);
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 200);
    EXPECT_EQ(engine.state().dmxdata[0], reached);

    engine.goToCue(item(cue(0), 1.0f, 1.0f));
    waitForGo();
    const auto values = sender->channelValues(1);
    EXPECT_EQ(values[values.size() - 30], std::lrint(reached * 29.0 / 30.0));
    EXPECT_EQ(values.back(), 0);
}

TEST_F(CueGoTest, StackPlaybackTakesOverFromARunningGo)
{
    clock.setAutoAdvance(false);
    engine.goToCue(item(cue(200), 1.0f, 2.0f));
    ASSERT_TRUE(clock.waitForSleepers(1));
    std::thread release = releaseClockWhenTransitionEnds();
    engine.state().loopMode = StackPlayer::PlayStackOnce;
    ASSERT_TRUE(engine.startStackPlayback(show({{item(cue(50), 0.0f, 0.0f)}})));
    release.join();
    while (engine.isPlaybackRunning())
        std::this_thread::yield();
    engine.stopStackPlayback();
    EXPECT_FALSE(engine.state().inTransitionMode);
    const auto values = sender->channelValues(1);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(std::vector<int>(values.end() - 2, values.end()), (std::vector<int>{50, 0}));
}

TEST_F(CueGoTest, NoGoStartsWhileStackPlaybackOwnsTheOutput)
{
    clock.setAutoAdvance(false);
    engine.state().loopMode = StackPlayer::LoopStack;
    ASSERT_TRUE(engine.startStackPlayback(show({{item(cue(50), 10.0f, 0.0f)}})));
    ASSERT_TRUE(clock.waitForSleepers(1));
    const size_t framesBefore = sender->sent().size();
    engine.goToCue(item(cue(200), 1.0f, 0.0f));
    engine.fadeOutCue(item(cue(200), 1.0f, 2.0f));
    EXPECT_EQ(sender->sent().size(), framesBefore);
    EXPECT_FALSE(engine.state().inTransitionMode);
    engine.state().cuePlaybackEnabled = false;
    clock.setAutoAdvance(true);
    engine.stopStackPlayback();
}

// With the master at half, a cue cut in goes out at half its levels. A fade that starts from
// the stage must start from the cue, not from those halved bytes, or the master would scale the
// outgoing levels twice and the stage would dip as the fade begins.
TEST_F(CueGoTest, AFadeAfterACutStartsFromTheStageWithoutScalingItTwice)
{
    struct Case {
        const char* name;
        std::function<void(OutputEngine&)> fade;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a GO to a cue of the same level", [](OutputEngine& engine) { engine.goToCue(item(cue(200), 1.0f, 0.1f)); },
            {100, 100, 100, 100}},
        {"a fade-out", [](OutputEngine& engine) { engine.fadeOutCue(item(cue(200), 1.0f, 0.1f)); }, {100, 66, 34, 0}},
        {"stack playback's opening fade into the same cue",
            [](OutputEngine& engine) {
                engine.state().loopMode = StackPlayer::PlayItemOnce;
                ASSERT_TRUE(engine.startStackPlayback(PlaybackShow{{PlaybackStack{0, {item(cue(200), 0.0f, 0.1f)}}}}));
            },
            {100, 100, 100, 100}},
    };
    engine.setMasterDMXOutputLevel(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sender->clear();
        engine.goToCue(item(cue(200), 1.0f, 0.0f)); // a cut: 100 on the wire
        c.fade(engine);
        engine.waitUntilGoEnded();
        ASSERT_TRUE(waitUntil([&] { return !engine.isPlaybackRunning(); }));
        engine.stopStackPlayback();
        const std::vector<int> values = sender->channelValues(1);
        ASSERT_GE(values.size(), c.expected.size());
        EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + long(c.expected.size())), c.expected);
    }
}

// A GO stopped midway under a master at half, or cut short by choosing the shown stack again
// (the next GO then starts from its last step): the next GO carries on from the level the stage
// shows, not from half of it.
TEST_F(CueGoTest, AGoAfterAStoppedOneUnderTheMasterStartsFromTheStage)
{
    const std::pair<const char*, std::function<void(OutputEngine&)>> stops[] = {
        {"stopped", &OutputEngine::stopGo},
        {"the shown stack chosen again",
            [](OutputEngine& engine) { engine.changePlayStackSelectionIndex({}, engine.state().selectedStackIndex); }},
    };
    engine.setMasterDMXOutputLevel(0.5f);
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        const int reached = stopAGoMidway(1.0, stop);
        ASSERT_GT(reached, 10);

        sender->clear();
        engine.goToCue(item(cue(0), 1.0f, 1.0f));
        waitForGo();
        const int first = sender->channelValues(1).front();
        EXPECT_LE(std::abs(first - int(std::lrint(reached * 29.0 / 30.0))), 1) << reached << " then " << first;
    }
}

class CueGoWithoutThreadsTest : public ThreadsRefused, public EngineFixture {};

TEST_F(CueGoWithoutThreadsTest, FadesEndAtOnceOnTheirLastFrameAndPlaybackDoesNotStart)
{
    engine.goToCue(item(cue(180), 1.0f, 2.0f));
    EXPECT_FALSE(engine.state().inTransitionMode);
    EXPECT_EQ(sender->channelValues(1), std::vector<int>{180}) << "the GO cuts to its cue";

    engine.fadeOutCue(item(cue(180, 37), 1.0f, 2.0f));
    EXPECT_FALSE(engine.state().inTransitionMode);
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{180, 0}));

    DmxFrame to{};
    to[0] = 90;
    engine.startCrossfade(engine.state().dmxdata, to, 2.0f, {});
    EXPECT_FALSE(engine.state().inTransitionMode);
    EXPECT_EQ(sender->channelValues(1).back(), 90) << "the mixer crossfade ends on its last frame";

    EXPECT_FALSE(engine.startStackPlayback(show({{item(cue(50), 1.0f, 0.0f)}})));
    EXPECT_FALSE(engine.isPlaybackRunning());
    EXPECT_FALSE(engine.state().cuePlaybackEnabled);

    refusal.reset();
    engine.goToCue(item(cue(120), 1.0f, 0.1f));
    engine.waitUntilGoEnded();
    EXPECT_EQ(engine.state().dmxdata[0], 120) << "a later GO starts the thread and fades";
    EXPECT_GT(sender->channelValues(1).size(), 5u);
}

} // namespace
