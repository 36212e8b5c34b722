/*
 * Drives the engine's moves between items and stacks by hand on one small show, and checks the
 * selected position against the frames that left. Moves made while nothing plays fade or cut to
 * the new item; a move during playback replaces the run, which the tests stage by stopping the
 * clock. Observer reports are read only after deliverReports().
 */
#include "EngineFixture.h"
#include "show/QTXOstrellaCueStackItem.h"

namespace {
// Times are in seconds; a fadeIn of 0 is a cut.
struct ItemSetup {
    uint8_t channelOne;
    float hold;
    float fadeIn;
};

class StackNavigationTest : public EngineFixture {
protected:
    static StackList stacks(std::vector<std::vector<ItemSetup>> specs)
    {
        StackList made;
        for (const auto& items : specs) {
            auto stack = std::make_shared<QTXOstrellaCueStack>();
            for (const ItemSetup& setup : items) {
                auto cue = std::make_shared<QTXOstrellaCue>();
                cue->editDmxdata([&](DmxFrame& frame) { frame[0] = setup.channelOne; });
                auto item = std::make_shared<QTXOstrellaCueStackItem>(cue);
                item->setCuePlaybackDuration(setup.hold);
                item->setTransitionDurationIn(setup.fadeIn);
                stack->cues()->push_back(item);
            }
            made.push_back(stack);
        }
        return made;
    }

    // Stack 0 fades its items, 10 and 20, in over three frames (0.1 s at 30 frames per second);
    // stack 1 cuts to 30.
    StackList show = stacks({{{10, 1.0f, 0.1f}, {20, 1.0f, 0.1f}}, {{30, 1.0f, 0.0f}}});
};

TEST_F(StackNavigationTest, ForwardGoesToTheNextItemUntilTheLast)
{
    engine.forwardInCueStack(show);
    engine.waitUntilGoEnded();
    EXPECT_EQ(engine.state().selectedCueIndex, 1);
    // Thirds of the way from 0 to 20: 6.67, 13.33 and 20, rounded.
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{7, 13, 20}));

    sender->clear();
    engine.forwardInCueStack(show);
    EXPECT_EQ(engine.state().selectedCueIndex, 1);
    EXPECT_TRUE(sender->sent().empty());
    EXPECT_FALSE(engine.state().inTransitionMode);
}

TEST_F(StackNavigationTest, WithoutOutputOnChangeThePositionMovesButTheOutputStays)
{
    engine.settings().outputOnStackCueChange = false;
    engine.forwardInCueStack(show);
    engine.backwardInCueStack(show);
    engine.forwardInCueStack(show);
    EXPECT_EQ(engine.state().selectedCueIndex, 1);
    EXPECT_TRUE(sender->sent().empty());
}

TEST_F(StackNavigationTest, ForwardWhilePlayingRestartsAtTheNewItemWithoutAnOpeningFade)
{
    clock.setAutoAdvance(false);
    engine.state().loopMode = StackPlayer::PlayItemOnce;
    engine.startStackPlayback(show);
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_TRUE(engine.state().isPlaying);
    EXPECT_EQ(sender->channelValues(1).front(), 3); // the opening fade from black into item 0

    // The move joins the old run, which sleeps on the stopped clock, so another thread must start
    // the clock. It waits for cuePlaybackEnabled to drop first, otherwise the old run could play
    // on through its fade.
    std::thread release([&] {
        while (engine.state().cuePlaybackEnabled)
            std::this_thread::yield();
        clock.setAutoAdvance(true);
    });
    sender->clear();
    engine.forwardInCueStack(show);
    release.join();
    ASSERT_TRUE(waitUntil([&] { return !engine.isPlaybackRunning(); }));
    EXPECT_EQ(engine.state().selectedCueIndex, 0); // item 1 played once, then the selection wrapped
    const auto values = sender->channelValues(1);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 20); // cut in
    EXPECT_EQ(values.back(), 0);
}

TEST_F(StackNavigationTest, ARunCountsAsPlayingFromItsStart)
{
    clock.setAutoAdvance(false);
    engine.startStackPlayback(show);
    EXPECT_TRUE(engine.state().isPlaying); // before its thread has run: a move now stops it first
    // Stopping joins the run, which may be asleep on the stopped clock, so time has to move again
    // first.
    clock.setAutoAdvance(true);
    engine.stopStackPlayback();
    EXPECT_FALSE(engine.state().isPlaying);
}

TEST_F(StackNavigationTest, ResettingThePositionSendsAWholeZeroFrame)
{
    // With this off, a count of kDmxChannelCount below comes from the reset itself and not from
    // the setting.
    engine.settings().sendFullUniverse = false;
    engine.state().selectedCueIndex = 1;
    engine.resetPositionInCueStack(show);
    EXPECT_EQ(engine.state().selectedCueIndex, 0);
    ASSERT_EQ(sender->sent().size(), 1u);
    EXPECT_EQ(sender->sent()[0].numChannels, kDmxChannelCount);
    EXPECT_EQ(sender->sent()[0].frame[0], 0);
}

TEST_F(StackNavigationTest, StackStepsStayWithinTheShowAndGoToTheFirstItem)
{
    engine.loadPreviousStack(show);
    EXPECT_EQ(engine.state().selectedStackIndex, 0);
    EXPECT_TRUE(sender->sent().empty());

    // Off the first item, so that the return to 0 below shows.
    engine.state().selectedCueIndex = 1;
    engine.loadNextStack(show);
    EXPECT_EQ(engine.state().selectedStackIndex, 1);
    EXPECT_EQ(engine.state().shownStackIndex, 1);
    EXPECT_EQ(engine.state().selectedCueIndex, 0);
    EXPECT_EQ(sender->channelValues(1), (std::vector<int>{30})); // no fade: a cut

    engine.loadNextStack(show);
    EXPECT_EQ(engine.state().selectedStackIndex, 1);
    // One entry for three stack calls: the steps that hit either end report nothing.
    deliverReports();
    EXPECT_EQ(observer.calls.filter("stack").join(", "), "stack 1");
}
} // namespace
