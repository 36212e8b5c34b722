#include "core/OutputController.h"

#include "EngineFixture.h"
#include "MIDIBytes.h"
#include "OSCTestBytes.h"
#include "RecordingSender.h"
#include "ShowFixtures.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/QTXOSCMessage.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace ShowFixtures;

namespace {
class OutputControllerTest : public ControllerTest {
protected:
    OutputControllerTest()
    {
        UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
        engine().senders().setSACNSender(sender);
        controller->registerScreens(Screens{.alerts = &alerts});
    }
    // The controller's threads end before the clock, the sender and the alerts they use go: a
    // GO still fading at the end of a test would otherwise send through a clock destroyed.
    ~OutputControllerTest() override { controller.reset(); }

    OutputEngine& engine() { return controller->engine(); }
    OutputController& output() { return controller->output(); }
    CuePtr cueWithFrame(const QString& name, uint8_t channelOne, float fadeIn)
    {
        CuePtr made = cue(name, QTXOstrellaCue::FromDMXInput);
        made->editDmxdata([&](DmxFrame& frame) { frame[0] = channelOne; });
        made->setTransitionDurationIn(fadeIn);
        show().cueScenes.push_back(made);
        return made;
    }
    void tap(const CuePtr& tapped)
    {
        tapped->setIsActive(!tapped->isActive());
        NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, tapped);
    }
    // Channel one as the crossfade thread sent it until the crossfade ended: the fade's own
    // values in order, ending on its last. A busy machine may skip a late step, never add one.
    void expectFadedAlong(const std::vector<int>& steps)
    {
        engine().waitUntilCrossfadeEnded();
        const std::vector<int> sent = sender->channelValues(1);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), steps.back());
        auto next = steps.begin();
        for (const int value : sent) {
            next = std::find(next, steps.end(), value);
            ASSERT_NE(next, steps.end()) << value << " is off the fade or out of order";
            ++next;
        }
    }

    ManualClock clock;
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>(clock);
    RecordedAlerts alerts;
};

TEST_F(OutputControllerTest, RecallCrossfadesFromTheActiveCueAndTappingItAgainFadesToBlack)
{
    const CuePtr a = cueWithFrame("A", 90, 0.2f);
    const CuePtr b = cueWithFrame("B", 30, 0.1f);
    tap(a);
    expectFadedAlong({15, 30, 45, 60, 75, 90});

    sender->clear();
    tap(b);
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(selection().selectedCue, b);
    expectFadedAlong({70, 50, 30});

    sender->clear();
    tap(b);
    EXPECT_EQ(selection().selectedCue, nullptr);
    expectFadedAlong({20, 10, 0});
}

TEST_F(OutputControllerTest, RecallWhileBlackedOutSelectsTheCueWithoutSending)
{
    output().blackoutAction();
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::MasterOutputEnabled));
    EXPECT_FALSE(engine().settings().masterOutputEnabled);
    const CuePtr a = cueWithFrame("A", 90, 1.0f);
    tap(a);
    EXPECT_EQ(selection().selectedCue, a);
    EXPECT_FALSE(engine().state().inTransitionMode);
    EXPECT_TRUE(sender->sent().empty());

    output().gesturePinchIn(); // already blacked out: nothing changes
    EXPECT_FALSE(engine().state().outputEnabled);
    output().blackoutAction();
    EXPECT_TRUE(engine().state().outputEnabled);
}

TEST_F(OutputControllerTest, UnsoloingClearsEveryOtherBlackoutAndUnsoloAllKeepsThem)
{
    const TrackPtr a = dimmer(10), b = dimmer(20), c = dimmer(30);
    setTracks({a, group({b, c})});
    b->setIsBlackout(true);
    a->setIsSolo(true);
    output().soloTrack(a);
    EXPECT_TRUE(b->isBlackout() && c->isBlackout());
    EXPECT_FALSE(a->isBlackout());

    output().unSoloTrack(a);
    EXPECT_FALSE(b->isBlackout() || c->isBlackout());

    b->setIsBlackout(true);
    b->setIsSolo(true);
    output().unSoloAllTracks();
    EXPECT_TRUE(b->isBlackout());
    EXPECT_FALSE(b->isSolo());
}

TEST_F(OutputControllerTest, SteppingThroughCuesStopsAtEitherEnd)
{
    const CuePtr a = cueWithFrame("A", 1, 0.0f), b = cueWithFrame("B", 2, 0.0f), c = cueWithFrame("C", 3, 0.0f);
    output().loadNextCueScene(); // nothing selected yet
    EXPECT_EQ(selection().selectedCue, nullptr);

    selection().selectedCue = c;
    output().loadNextCueScene();
    EXPECT_EQ(selection().selectedCue, c);
    output().loadFirstCueScene();
    EXPECT_EQ(selection().selectedCue, a);
    EXPECT_TRUE(a->isActive());
    output().loadPreviousCueScene();
    EXPECT_EQ(selection().selectedCue, a);
    output().loadNextCueScene();
    EXPECT_EQ(selection().selectedCue, b);
}

TEST_F(OutputControllerTest, StacksModeWithoutOutputOnChangeSendsAZeroFrameAtOnce)
{
    UserDefaults::standard().setBool(SettingsKey::SendFullUniverse, false);
    UserDefaults::standard().setBool(SettingsKey::OutputOnStackCueChange, false);
    output().changeOutputMode(1);
    ASSERT_EQ(sender->sent().size(), 1u);
    EXPECT_EQ(sender->sent()[0].numChannels, kDmxChannelCount);
    EXPECT_EQ(sender->sent()[0].frame[0], 0);
    EXPECT_EQ(UserDefaults::standard().integerForKey(SettingsKey::SelectedOutputMode), 1);
}

// The frame is rebuilt when the channel-count rule changes, though nobody posts an output
// change for it; other settings leave it alone.
TEST_F(OutputControllerTest, ChangingTheFullUniverseSettingRebuildsTheFrame)
{
    const struct {
        QLatin1String key;
        bool value;
        bool rebuilds;
    } cases[] = {
        {SettingsKey::SendFullUniverse, false, true},
        {SettingsKey::SendFullUniverse, false, false},
        {SettingsKey::SendFullUniverse, true, true},
        {SettingsKey::PowerSavingEnabled, false, false},
    };
    for (const auto& c : cases) {
        engine().state().outputChanged = false;
        UserDefaults::standard().setBool(c.key, c.value);
        EXPECT_EQ(engine().state().outputChanged, c.rebuilds) << c.key.data() << " " << c.value;
    }
}

// A cue recorded with a blacked-out track holds that track's channels, as zeros: played back
// with the whole universe off, it darkens the fixture rather than leaving it at the level the
// cue before gave it.
TEST_F(OutputControllerTest, ACueRecordedWithABlackedOutTrackHoldsItsChannels)
{
    const auto patched = [](int channel, float level) {
        TrackPtr track = dimmer(level);
        (*track->channels())[size_t(channel - 1)]->setType(KVDMXChannel::Power);
        track->setChannelStart(channel);
        track->setChannelEnd(channel);
        return track;
    };
    const TrackPtr dark = patched(100, 255);
    dark->setIsBlackout(true);
    setTracks({patched(1, 100), dark});

    const CuePtr recorded = addRecordedCue("Cue 1");

    EXPECT_EQ(recorded->numberOfChannels(), 100);
    EXPECT_EQ(recorded->dmxdata()[0], 100);
    EXPECT_EQ(recorded->dmxdata()[99], 0);
}

TEST_F(OutputControllerTest, MasterLevelIsStoredAndNaNIgnored)
{
    output().setMasterDMXOutputLevel(0.5f);
    output().setMasterDMXOutputLevel(NAN);
    EXPECT_EQ(engine().state().mMasterDMXOutputLevel, 0.5f);
    EXPECT_EQ(UserDefaults::standard().floatForKey(SettingsKey::MasterDMXOutputLevel), 0.5f);
    EXPECT_TRUE(engine().state().outputChanged);
}

TEST_F(OutputControllerTest, AFaderMovedOnALockedCueMarksItDirtyAndAsksToUnlock)
{
    const CuePtr edited = cue("A");
    edited->setIsLocked(true);
    edited->setIsActive(true); // on, so the move is not a recall of it
    show().lastSelectedEditableCue = edited;
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChangeFromFader, dimmer(1));
    EXPECT_TRUE(edited->isDirty());
    EXPECT_TRUE(edited->isActive());
    EXPECT_EQ(alerts.titles, QStringList{"The selected cue is locked"});
    EXPECT_TRUE(engine().state().outputChanged);
}

TEST_F(OutputControllerTest, TheTickBuildsTheFrameFromTheShowsTracks)
{
    const TrackPtr level = dimmer(0);
    (*level->channels())[4]->setType(KVDMXChannel::Power);
    level->setChannelStart(0); // bounds repaired at the first build
    level->setPower(140.0f);
    setTracks({level});
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
    engine().updateOutputData();
    ASSERT_EQ(sender->sent().size(), 1u);
    EXPECT_EQ(sender->sent()[0].frame[4], 140);
}

// A recall leaves a copy of its cue pending while it fades. A freeze in that window turns the
// cue off; whatever change comes next, the frame must then follow the tracks, not go black.
TEST_F(OutputControllerTest, APendingCueCopyIsChosenAfreshWhenTheActiveCuesChange)
{
    const TrackPtr level = dimmer(0);
    (*level->channels())[4]->setType(KVDMXChannel::Power);
    level->setChannelStart(0);
    level->setPower(140.0f);
    setTracks({level});
    const CuePtr recalled = cueWithFrame("A", 90, 1.0f);
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a keypad, colour or remote level",
            [] { NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange); }},
        {"enable all", [this] { output().enableAll(); }},
        {"the master level", [this] { output().setMasterDMXOutputLevel(0.9f); }},
    };
    for (const Change& change : changes) {
        tap(recalled);
        ASSERT_TRUE(recalled->isActive());
        ASSERT_TRUE(engine().state().inTransitionMode) << "fading";
        // The freeze, as the cue's detail does it.
        recalled->setCueType(QTXOstrellaCue::Frozen);
        recalled->setIsActive(false);
        sender->clear();
        change.make();
        engine().updateOutputData();
        ASSERT_FALSE(sender->sent().empty()) << change.name;
        EXPECT_GT(sender->sent().back().frame[4], 100) << change.name << ": the tracks, not black";
        recalled->setCueType(QTXOstrellaCue::FromDMXInput);
    }
}

// In stacks mode a stopped or finished stack leaves the stage as it stood: at its end's fade to
// black, on an item held, midway through a crossfade. Each case plays a stack until it stands.
struct StandingStack {
    struct Item {
        uint8_t channelOne;
        float hold;
        float fadeIn;
        float fadeOut;
    };
    const char* name;
    std::vector<Item> items;
    int loopMode;
    bool outputOnStackCueChange;
    // When to press stop; null: the stack ends by itself.
    std::function<bool(int channelOne)> stopsAt;
};

const StandingStack kStandingStacks[] = {
    {"faded to black at its end", {{200, 0.0f, 0.0f, 0.1f}}, StackPlayer::PlayStackOnce, true, nullptr},
    {"stopped on a held item without output on stack change", {{200, 100.0f, 0.0f, 0.0f}}, StackPlayer::LoopStack,
        false, [](int value) { return value == 200; }},
    {"stopped midway through a crossfade", {{0, 0.0f, 0.0f, 0.0f}, {200, 0.0f, 10.0f, 0.0f}},
        StackPlayer::PlayStackOnce, true, [](int value) { return value >= 10; }},
};

class StandingStackTest : public OutputControllerTest {
protected:
    StandingStackTest() { controller->registerScreens(Screens{.alerts = &alerts, .playback = &playScreen}); }
    ~StandingStackTest() override { controller->registerScreens(Screens{.alerts = &alerts}); }

    // Channel one of the stage the stack left; `beforeStop` runs while the stack still plays.
    int playUntilItStands(const StandingStack& c, const std::function<void()>& beforeStop = {})
    {
        StackPtr stack = std::make_shared<QTXOstrellaCueStack>();
        for (const StandingStack::Item& setup : c.items) {
            auto stackCue = std::make_shared<QTXOstrellaCue>();
            stackCue->editDmxdata([&](DmxFrame& frame) { frame[0] = setup.channelOne; });
            stackCue->setTransitionDurationOut(setup.fadeOut);
            auto item = std::make_shared<QTXOstrellaCueStackItem>(stackCue);
            item->setCuePlaybackDuration(setup.hold);
            item->setTransitionDurationIn(setup.fadeIn);
            stack->cues()->push_back(item);
        }
        show().playbackStacks = {stack};
        UserDefaults::standard().setBool(SettingsKey::OutputOnStackCueChange, c.outputOnStackCueChange);
        output().setMasterDMXOutputLevel(1.0f);
        engine().state().selectedStackIndex = 0;
        engine().state().selectedCueIndex = 0;
        output().changeOutputMode(OutputState::kStacksMode);
        engine().state().loopMode = c.loopMode;
        sender->clear();
        NotificationCenter::defaultCenter().post(NotificationName::StartCueStackPlayback);
        if (c.stopsAt) {
            EXPECT_TRUE(waitUntil([&] {
                const std::vector<int> sent = sender->channelValues(1);
                return !sent.empty() && c.stopsAt(sent.back());
            }));
            if (beforeStop)
                beforeStop();
            NotificationCenter::defaultCenter().post(NotificationName::StopCueStackPlayback);
        }
        EXPECT_TRUE(waitUntil([&] { return !engine().isPlaybackRunning(); }));
        return lastChannelOne();
    }
    // Channel one as it stands on the wire once the output tick has run.
    int channelOneAfterTick()
    {
        engine().updateOutputData();
        return lastChannelOne();
    }
    void osc(const QString& address, const QVariantList& arguments)
    {
        QTXOSCMessage message;
        ASSERT_TRUE(message.parseFrom(OSCTestBytes::message(address, arguments)));
        controller->processOSCMessageWork(message);
    }
    int lastChannelOne() const
    {
        const std::vector<int> sent = sender->channelValues(1);
        return sent.empty() ? -1 : sent.back();
    }

    RecordingObserver playScreen;
};

// The master level moved then scales that stage; it does not bring up the stack's current
// item, nor black it out, nor go unheard.
TEST_F(StandingStackTest, TheMasterMovedAfterStackPlaybackScalesTheStageAsItStands)
{
    for (const StandingStack& c : kStandingStacks) {
        SCOPED_TRACE(c.name);
        const int stage = playUntilItStands(c);
        output().setMasterDMXOutputLevel(0.5f);
        EXPECT_EQ(channelOneAfterTick(), std::lrintf(float(stage) * 0.5f)) << "the stage stood at " << stage;
    }
}

// A blackout switched on and off again gives back that stage, whichever route switches it;
// it does not bring up the stack's current item instead.
TEST_F(StandingStackTest, ABlackoutSwitchedOffGivesBackTheStageAsItStood)
{
    struct Route {
        const char* name;
        std::function<void()> on;
        std::function<void()> off;
    };
    const Route routes[] = {
        {"the button", [this] { output().blackoutAction(); }, [this] { output().blackoutAction(); }},
        {"the pinches", [this] { output().gesturePinchIn(); }, [this] { output().gesturePinchOut(); }},
    };
    for (const Route& route : routes) {
        for (const StandingStack& c : kStandingStacks) {
            SCOPED_TRACE(std::string(route.name) + ", " + c.name);
            const int stage = playUntilItStands(c);
            route.on();
            EXPECT_EQ(channelOneAfterTick(), 0) << "blacked out";
            route.off();
            EXPECT_EQ(channelOneAfterTick(), stage);
        }
    }
}

// A change asked for while the stack crossfades (the blackout, a cue recalled by remote) is
// the playing stack's to show: once it is stopped the stage stays where the stack left it,
// where the next tick brought up the stack's current item.
TEST_F(StandingStackTest, AChangeWhileAStackFadesLeavesTheStageWhereTheStackIsStopped)
{
    struct Change {
        const char* name;
        std::function<void()> whilePlaying;
        std::function<void()> afterStop;
    };
    const Change changes[] = {
        {"blackout", [this] { output().blackoutAction(); }, [this] { output().blackoutAction(); }},
        {"cue recalled", [this] { tap(cueWithFrame("A", 90, 0.0f)); }, [] {}},
    };
    const StandingStack& midway = kStandingStacks[2];
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        playUntilItStands(midway, change.whilePlaying);
        const int stage = engine().output().lastFrameBeforeMaster()[0];
        ASSERT_GE(stage, 10);
        change.afterStop();
        EXPECT_EQ(channelOneAfterTick(), stage);
    }
}

// A show controller's STOP halts a GO where it stands; the next GO fades on from there,
// where it started from the end of the GO that was stopped.
TEST_F(StandingStackTest, AGoAfterAShowControlStopFadesOnFromTheStageItStoppedAt)
{
    StackPtr stack = std::make_shared<QTXOstrellaCueStack>();
    for (const uint8_t channelOne : {0, 200}) {
        auto stackCue = std::make_shared<QTXOstrellaCue>();
        stackCue->editDmxdata([&](DmxFrame& frame) { frame[0] = channelOne; });
        auto item = std::make_shared<QTXOstrellaCueStackItem>(stackCue);
        item->setTransitionDurationIn(10.0f);
        stack->cues()->push_back(item);
    }
    show().playbackStacks = {stack};
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::OutputOnStackCueChange, true);
    settings.setBool(MIDISettingsKey::MIDIMSCInputEnabled, true);
    engine().state().selectedStackIndex = 0;
    engine().state().selectedCueIndex = 0;
    output().setMasterDMXOutputLevel(1.0f);
    output().changeOutputMode(OutputState::kStacksMode);
    // GO cue 2 of list 1, STOP, GO cue 1 of list 1.
    controller->midiReceived(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x01, 0x32, 0x00, 0x31, 0xF7}));
    ASSERT_TRUE(waitUntil([&] { return lastChannelOne() >= 10; }));
    controller->midiReceived(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x02, 0xF7}));
    ASSERT_TRUE(waitUntil([&] { return !engine().state().inTransitionMode; }));
    engine().waitUntilGoEnded();
    const int stage = lastChannelOne();
    ASSERT_LT(stage, 190);

    sender->clear();
    controller->midiReceived(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x01, 0x31, 0x00, 0x31, 0xF7}));
    ASSERT_TRUE(waitUntil([&] { return lastChannelOne() >= 0; }));
    EXPECT_LE(sender->channelValues(1).front(), stage);
}

// Back to the mixer while blacked out, a GO to a stack item that still fades ends: the mixer's
// tick owns the output frame again, where the GO's thread went on reading and writing it while
// the blackout frame was built in it.
TEST_F(StandingStackTest, TheMixerTakenBackWhileBlackedOutEndsAStacksGo)
{
    StackPtr stack = std::make_shared<QTXOstrellaCueStack>();
    for (const uint8_t channelOne : {0, 200}) {
        auto stackCue = std::make_shared<QTXOstrellaCue>();
        stackCue->editDmxdata([&](DmxFrame& frame) { frame[0] = channelOne; });
        auto item = std::make_shared<QTXOstrellaCueStackItem>(stackCue);
        item->setTransitionDurationIn(100.0f);
        stack->cues()->push_back(item);
    }
    show().playbackStacks = {stack};
    UserDefaults::standard().setBool(SettingsKey::OutputOnStackCueChange, true);
    engine().state().selectedStackIndex = 0;
    engine().state().selectedCueIndex = 0;
    output().changeOutputMode(OutputState::kStacksMode);
    output().blackoutAction();
    NotificationCenter::defaultCenter().post(NotificationName::ForwardInCueStack);
    ASSERT_TRUE(engine().state().inTransitionMode) << "the GO fades";

    output().changeOutputMode(OutputState::kMixerMode);
    EXPECT_FALSE(engine().state().inTransitionMode);
}

// Stack playback owns the stage while it runs: a cue button from OSC then switches and selects
// its cue, and no crossfade of the recall reaches the stage beside the playback's frames.
TEST_F(StandingStackTest, ACueRecalledDuringStackPlaybackLeavesTheStageToThePlayback)
{
    StackPtr stack = std::make_shared<QTXOstrellaCueStack>();
    auto stackCue = std::make_shared<QTXOstrellaCue>();
    stackCue->editDmxdata([](DmxFrame& frame) { frame[0] = 200; });
    auto item = std::make_shared<QTXOstrellaCueStackItem>(stackCue);
    item->setCuePlaybackDuration(100.0f);
    stack->cues()->push_back(item);
    show().playbackStacks = {stack};
    const CuePtr recalled = cueWithFrame("X", 50, 10.0f);
    output().setMasterDMXOutputLevel(1.0f);
    output().changeOutputMode(OutputState::kStacksMode);
    engine().state().loopMode = StackPlayer::LoopStack;
    NotificationCenter::defaultCenter().post(NotificationName::StartCueStackPlayback);
    ASSERT_TRUE(waitUntil([&] { return lastChannelOne() == 200; }));

    sender->clear();
    osc("/cues/1", {1});
    EXPECT_TRUE(recalled->isActive());
    EXPECT_EQ(selection().selectedCue, recalled);
    constexpr size_t kFramesWatched = 20;
    EXPECT_TRUE(waitUntil([&] { return sender->sent().size() >= kFramesWatched; }));
    NotificationCenter::defaultCenter().post(NotificationName::StopCueStackPlayback);
    ASSERT_TRUE(waitUntil([&] { return !engine().isPlaybackRunning(); }));
    for (const int channelOne : sender->channelValues(1))
        ASSERT_EQ(channelOne, 200) << "a frame of the recall's crossfade reached the stage";
}

// A show controller's LOAD selects without stopping a running playback; a crossfade of the
// playback goes on to its end, where the LOAD cut it short and the stage jumped to the next item.
TEST_F(StandingStackTest, AShowControlLoadDuringAStackCrossfadeLetsItFadeOn)
{
    StackPtr stack = std::make_shared<QTXOstrellaCueStack>();
    for (const uint8_t channelOne : {0, 200}) {
        auto stackCue = std::make_shared<QTXOstrellaCue>();
        stackCue->editDmxdata([&](DmxFrame& frame) { frame[0] = channelOne; });
        auto item = std::make_shared<QTXOstrellaCueStackItem>(stackCue);
        item->setCuePlaybackDuration(channelOne == 0 ? 0.0f : 100.0f);
        item->setTransitionDurationIn(channelOne == 0 ? 0.0f : 100.0f);
        stack->cues()->push_back(item);
    }
    show().playbackStacks = {stack};
    UserDefaults::standard().setBool(MIDISettingsKey::MIDIMSCInputEnabled, true);
    output().setMasterDMXOutputLevel(1.0f);
    output().changeOutputMode(OutputState::kStacksMode);
    engine().state().loopMode = StackPlayer::LoopStack;
    NotificationCenter::defaultCenter().post(NotificationName::StartCueStackPlayback);
    ASSERT_TRUE(waitUntil([&] { return lastChannelOne() >= 2; }));

    sender->clear();
    // LOAD cue 1 of list 1, the item already selected.
    controller->midiReceived(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x05, 0x31, 0x00, 0x31, 0xF7}));
    constexpr size_t kFramesWatched = 20;
    EXPECT_TRUE(waitUntil([&] { return sender->sent().size() >= kFramesWatched; }));
    NotificationCenter::defaultCenter().post(NotificationName::StopCueStackPlayback);
    ASSERT_TRUE(waitUntil([&] { return !engine().isPlaybackRunning(); }));
    for (const int channelOne : sender->channelValues(1))
        ASSERT_LT(channelOne, 100) << "the stage jumped ahead of the crossfade";
}

// What takes the stage while a recall still fades (a cue from OSC in stacks mode), stack
// playback or a GO, ends that fade and goes on from where it stood: no frame of the recall's
// fade comes between its own.
TEST_F(StandingStackTest, WhatTakesTheStageDuringARecallsFadeHasItAlone)
{
    StackPtr stack = std::make_shared<QTXOstrellaCueStack>();
    for (int i = 0; i < 2; ++i) {
        auto stackCue = std::make_shared<QTXOstrellaCue>();
        stackCue->editDmxdata([](DmxFrame& frame) { frame[0] = 200; });
        auto item = std::make_shared<QTXOstrellaCueStackItem>(stackCue);
        item->setCuePlaybackDuration(100.0f);
        item->setTransitionDurationIn(3.0f);
        stack->cues()->push_back(item);
    }
    show().playbackStacks = {stack};
    output().setMasterDMXOutputLevel(1.0f);
    output().changeOutputMode(OutputState::kStacksMode);
    engine().state().loopMode = StackPlayer::LoopStack;
    const struct {
        const char* name;
        QString address;
        QVariantList arguments;
    } takers[] = {
        {"stack playback", "/command/play", {1}},
        {"a GO", "/stacks/1/cue/2/go/fadetime", {3.0f}},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.name);
        show().cueScenes.clear();
        selection().selectedCue = nullptr;
        cueWithFrame("X", 50, 100.0f);
        sender->clear();
        osc("/cues/1", {1});
        ASSERT_TRUE(waitUntil([&] { return !sender->sent().empty(); })) << "the recall fades";

        sender->clear();
        osc(taker.address, taker.arguments);
        constexpr size_t kFramesWatched = 20;
        EXPECT_TRUE(waitUntil([&] { return sender->sent().size() >= kFramesWatched; }));
        NotificationCenter::defaultCenter().post(NotificationName::StopCueStackPlayback);
        ASSERT_TRUE(waitUntil([&] { return !engine().isPlaybackRunning(); }));
        engine().stopGo();
        const std::vector<int> stage = sender->channelValues(1);
        EXPECT_TRUE(std::is_sorted(stage.begin(), stage.end()))
            << "the stage rises to the stack's item and never falls back to the recall's fade";
    }
}
} // namespace

namespace {
TEST(MasterLevelTitleTest, WholePercentWithHalvesToEven)
{
    const std::pair<float, const char*> cases[] = {{1.0f, "100%"}, {0.0f, "0%"}, {0.5f, "50%"}, {0.333f, "33%"},
        {0.125f, "12%"}, {0.375f, "38%"}, {0.999f, "100%"}};
    for (const auto& [level, title] : cases)
        EXPECT_EQ(OutputEngine::masterLevelTitle(level), title) << level;
}

TEST_F(OutputControllerTest, BlackoutAndModeChangesReachTheMainWindow)
{
    ::testing::NiceMock<MockMainWindow> window;
    Screens screens;
    screens.alerts = &alerts;
    screens.mainWindow = &window;
    controller->registerScreens(screens);
    ::testing::InSequence order;
    EXPECT_CALL(window, showOutputEnabled(false));
    EXPECT_CALL(window, showOutputEnabled(true));
    EXPECT_CALL(window, showOutputModeChange(1));
    EXPECT_CALL(window, showOutputModeChange(0));
    EXPECT_CALL(window, showOutputEnabled(false));
    output().blackoutAction();
    output().blackoutAction();
    output().changeOutputMode(1);
    output().changeOutputMode(0);
    output().gesturePinchIn();
    output().gesturePinchIn();
}
} // namespace
