#include "EngineFixture.h"
#include "FakeShow.h"
#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"

namespace {
class OutputTickTest : public EngineFixture {
protected:
    OutputTickTest()
    {
        engine.setShow(&show);
        engine.settings().sendFullUniverse = false;
    }

    static std::shared_ptr<QTXOstrellaOutTrack> dimmer(int channel, float level)
    {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        (*track->channels())[channel - 1]->setType(KVDMXChannel::Power);
        track->setChannelStart(channel);
        track->setChannelEnd(channel);
        track->setPower(level);
        return track;
    }
    static std::shared_ptr<QTXOstrellaCue> cueWith(uint8_t channelOne, bool active, int channels = 24)
    {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->editDmxdata([&](DmxFrame& frame) { frame[0] = channelOne; });
        cue->setIsActive(active);
        cue->setNumberOfChannels(channels);
        return cue;
    }
    // One tick after a change; the frame sent, or nothing.
    std::optional<RecordingSender::Sent> tick()
    {
        engine.outputDataDidChange();
        sender->clear();
        engine.updateOutputData();
        const auto sent = sender->sent();
        if (sent.empty())
            return std::nullopt;
        return sent.back();
    }

    FakeShow show;
};

TEST_F(OutputTickTest, SendsTheChannelsInUseRoundedUpToAnEvenCount)
{
    struct Case {
        int lastChannel;
        bool masterOutputEnabled;
        int sent;
    };
    for (const Case& c : {Case{37, true, 38}, Case{510, true, 510}, Case{511, true, 512}, Case{37, false, 512}}) {
        show.items = {dimmer(c.lastChannel, 99)};
        engine.settings().masterOutputEnabled = c.masterOutputEnabled;
        engine.state().outputEnabled = c.masterOutputEnabled;
        const auto sent = tick();
        ASSERT_TRUE(sent) << c.lastChannel;
        EXPECT_EQ(sent->numChannels, c.sent) << c.lastChannel;
        EXPECT_EQ(sent->frame[c.lastChannel - 1], c.masterOutputEnabled ? 99 : 0) << c.lastChannel;
    }
}

TEST_F(OutputTickTest, TracksAreWrittenInOrderLeavingBlackedOutOnesOutAndScaledByTheMaster)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    auto dark = dimmer(2, 200);
    dark->setIsBlackout(true);
    *group->tracks() = {dimmer(1, 100), dark, dimmer(3, 255)};
    show.items = {dimmer(3, 10), group, dimmer(4, 3)};
    engine.setMasterDMXOutputLevel(0.5f);

    const auto sent = tick();
    ASSERT_TRUE(sent);
    EXPECT_EQ(std::vector<int>(sent->frame.begin(), sent->frame.begin() + 4), (std::vector<int>{50, 0, 128, 2}));
    EXPECT_FALSE(engine.state().outputChanged);
}

// A blacked-out track (or one soloed away) still has its channels patched: they go out as
// zeros, where a frame cut short before them left the receivers holding their last level.
TEST_F(OutputTickTest, ABlackedOutTracksChannelsGoOutAsZeros)
{
    const auto low = dimmer(1, 100);
    const auto high = dimmer(100, 255);
    show.items = {low, high};
    ASSERT_TRUE(tick());

    high->setIsBlackout(true);
    const auto sent = tick();

    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->numChannels, 100);
    EXPECT_EQ(sent->frame[0], 100);
    EXPECT_EQ(sent->frame[99], 0);
}

// The senders put every channel on the wire and keep what a frame leaves out: a fixture moved
// down the universe, or its patch cleared, must not leave its old channel at its last level.
TEST_F(OutputTickTest, AChannelNoLongerInUseGoesOutAsZero)
{
    const auto moved = dimmer(100, 255);
    show.items = {moved};
    ASSERT_TRUE(tick());

    struct Step {
        const char* name;
        int channel; // 0: nothing patched
    };
    for (const Step& step : {Step{"moved down", 1}, Step{"cleared", 0}}) {
        auto layout = KVDMXChannel::universe();
        if (step.channel > 0)
            (*layout)[size_t(step.channel - 1)]->setType(KVDMXChannel::Power);
        moved->setChannels(layout);
        moved->setChannelStart(step.channel);
        moved->setChannelEnd(step.channel);
        ASSERT_TRUE(tick()) << step.name;
        DmxFrame stage{};
        ASSERT_TRUE(engine.senders().handedOutFrame(stage));
        EXPECT_EQ(stage[99], 0) << step.name;
        EXPECT_EQ(stage[0], step.channel == 1 ? 255 : 0) << step.name;
    }
}

TEST_F(OutputTickTest, TheActiveCueIsCopiedWhenAnotherCueThanTheEditedOneIsSelected)
{
    show.items = {dimmer(1, 5)};
    show.cues = {cueWith(10, true), cueWith(20, true), cueWith(30, false)};
    show.edited = show.cues[2];
    show.selected = show.cues[1];
    auto sent = tick();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->frame[0], 20); // the later of the two active cues
    EXPECT_EQ(sent->numChannels, 24);

    show.selected = show.edited; // the edited cue is selected: the tracks again
    EXPECT_EQ(tick()->frame[0], 5);

    for (auto& cue : show.cues)
        cue->setIsActive(false);
    engine.state().outputType = 1; // asked for, but no cue is active
    sent = tick();
    EXPECT_EQ(sent->frame[0], 0);
    EXPECT_EQ(sent->numChannels, kDmxChannelCount);
    EXPECT_EQ(engine.state().outputType, 0);
}

// A recall asks for a copy of its cue. Made at once, the change sends the cue's stored frame;
// a change that cuts the recall's crossfade short (an edit of the tracks) is newer than that
// frame and is built from the tracks.
TEST_F(OutputTickTest, AChangeThatCutsARecallsCrossfadeIsBuiltFromTheTracks)
{
    clock.setAutoAdvance(false);
    show.items = {dimmer(1, 5)};
    show.cues = {cueWith(200, true)};
    show.selected = show.edited = show.cues[0];
    for (const bool fading : {false, true}) {
        if (fading)
            engine.startCrossfade(DmxFrame{}, show.cues[0]->dmxdata(), 8.0f, {});
        engine.requestActiveCueCopy();
        const auto sent = tick();
        ASSERT_TRUE(sent) << fading;
        EXPECT_EQ(sent->frame[0], fading ? 5 : 200) << fading;
        EXPECT_FALSE(engine.state().inTransitionMode) << fading;
    }
}

TEST_F(OutputTickTest, StacksModeSendsTheShownStacksCurrentItem)
{
    show.stack = std::make_shared<QTXOstrellaCueStack>();
    *show.stack->cues() = {std::make_shared<QTXOstrellaCueStackItem>(cueWith(40, false)),
        std::make_shared<QTXOstrellaCueStackItem>(cueWith(60, false, 37))};
    engine.state().appDataOutputMode = 1;
    engine.state().selectedCueIndex = 1;
    auto sent = tick();
    EXPECT_EQ(sent->frame[0], 60);
    EXPECT_EQ(sent->numChannels, 38);

    struct Case {
        bool outputOnChange;
        int index;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 2}, Case{true, -1}}) {
        engine.settings().outputOnStackCueChange = c.outputOnChange;
        engine.state().selectedCueIndex = c.index;
        sent = tick();
        EXPECT_EQ(sent->frame[0], 0) << c.index;
        EXPECT_EQ(sent->numChannels, kDmxChannelCount) << c.index;
    }
}

TEST_F(OutputTickTest, NothingIsBuiltWithoutASenderOrWhilePlaybackWritesTheFrames)
{
    show.items = {dimmer(1, 77)};
    struct Case {
        bool sACNEnabled;
        bool inTransition;
        bool playing;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        engine.settings().sACNEnabled = c.sACNEnabled;
        engine.state().inTransitionMode = c.inTransition;
        engine.state().cuePlaybackEnabled = c.playing;
        engine.state().outputChanged = true;
        sender->clear();
        engine.updateOutputData();
        EXPECT_TRUE(sender->sent().empty());
        EXPECT_TRUE(engine.state().outputChanged);
    }
    engine.settings().sACNEnabled = true;
    engine.state().inTransitionMode = false;
    engine.state().cuePlaybackEnabled = false;
    engine.updateOutputData();
    ASSERT_EQ(sender->sent().size(), 1u);
    EXPECT_EQ(sender->sent()[0].frame[0], 77);

    sender->clear();
    engine.updateOutputData(); // nothing changed: nothing sent
    EXPECT_TRUE(sender->sent().empty());
}

TEST_F(OutputTickTest, ArtNetGetsFramesOnlyWhileConnected)
{
    auto node = std::make_shared<RecordingSender>(clock);
    engine.senders().setArtNetNode(node);
    engine.settings().sACNEnabled = false;
    show.items = {dimmer(1, 77)};
    node->connected = false;
    EXPECT_FALSE(tick());
    EXPECT_TRUE(node->sent().empty());
    node->connected = true;
    tick();
    ASSERT_EQ(node->sent().size(), 1u);
    EXPECT_EQ(node->lastPort, OutputSenders::kOutputPort);
}

// At launch the tick starts with the loaded show waiting: its frame must not wait a period.
TEST_F(OutputTickTest, AWaitingChangeLeavesAsTheTickStartsNotAPeriodLater)
{
    struct Case {
        bool outputChanged;
        size_t sent;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        engine.invalidateTimer();
        sender->clear();
        engine.state().frameRate = 0.5f; // a real tick two seconds away never comes during the test
        show.items = {dimmer(1, 10)};
        engine.state().outputChanged = c.outputChanged;
        engine.resetTimer();
        QCoreApplication::processEvents();
        ASSERT_EQ(sender->sent().size(), c.sent) << "changed: " << c.outputChanged;
        if (c.sent) {
            EXPECT_EQ(sender->sent().back().frame[0], 10);
        }
    }
}

TEST_F(OutputTickTest, AChangeWhileTheTickIdlesLeavesAtOnceButFramesKeepTheFrameRate)
{
    constexpr auto kPeriod = std::chrono::seconds(2);
    engine.state().frameRate = 0.5f; // a real tick two seconds away never comes during the test
    engine.resetTimer();
    const auto changeTo = [&](float level) {
        show.items = {dimmer(1, level)};
        engine.outputDataDidChange();
        QCoreApplication::processEvents();
        return sender->sent().size();
    };
    EXPECT_EQ(changeTo(10), 1u) << "the first change leaves in the next pass of the main loop";
    EXPECT_EQ(changeTo(20), 1u) << "a change within a period of the last frame waits for the tick";
    clock.advance(kPeriod);
    ASSERT_EQ(changeTo(30), 2u) << "a period after the last frame a change leaves at once again";
    EXPECT_EQ(sender->sent().back().frame[0], 30);
}
} // namespace
