/*
 * Feeds command codes and remote-control events into a CommandDispatcher and checks where each one
 * ends up: in the engine's output state, on a fake screen, with the recording owner or as a posted
 * notification. The same code can lead to different places, depending on whether the output is in
 * mixer mode (0) or stacks mode (1), whether the cover flow is up, and whether a modal screen
 * covers the window. Each test sets that state first, sends the command and compares the recorded
 * calls.
 */
#include "remote/CommandDispatcher.h"

#include "PostRecorder.h"
#include "RemoteFakes.h"
#include "ShowFixtures.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/ApplicationCommand.h"
#include "show/NotificationNames.h"
#include "show/PlaybackDuration.h"
#include "show/SettingsKeys.h"

using namespace ShowFixtures;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnPointee;
using C = ApplicationCommand;

// The command dispatcher over a headless controller's show and engine, with fake screens, a
// manual clock and a passcode the test chooses.
namespace {
// The members are declared in the order they depend on each other: the dispatcher comes last
// because it is built from the owner, the slots and the clock, and is the first to be destroyed.
class CommandDispatcherTest : public ControllerTest {
protected:
    CommandDispatcherTest()
    {
        // ReturnPointee reads the variable at each call, so a test can change segment or modal
        // later and the window answers with the new value.
        ON_CALL(window, selectedSegmentIndex()).WillByDefault(ReturnPointee(&segment));
        ON_CALL(window, segmentedControlAcceptsInteraction()).WillByDefault(Return(true));
        ON_CALL(window, trackTitleButtonAcceptsInteraction()).WillByDefault(Return(true));
        ON_CALL(window, isPresentingModal()).WillByDefault(ReturnPointee(&modal));
        // Writes the shown segment back, so the mock answers like a real control after the
        // dispatcher has switched it.
        ON_CALL(window, showSelectedSegment(::testing::_)).WillByDefault([this](int shown) { segment = shown; });
        Screens screens;
        screens.alerts = &alerts;
        screens.mainWindow = remoteSlots.mainWindow = &window;
        screens.stackPlay = remoteSlots.stackPlay = stackPlay;
        screens.coverFlow = remoteSlots.coverFlow = coverFlow;
        controller->registerScreens(screens);
    }

    OutputState& output() { return controller->engine().state(); }
    // Sets the segment along with the mode, so that the window and the engine agree as they would
    // on a running console.
    void enterStacksMode()
    {
        controller->output().changeOutputMode(1);
        segment = 1;
    }

    int segment = 0;
    bool modal = false;
    RecordedAlerts alerts;
    NiceMock<MockMainWindow> window;
    FakeStackPlayScreen stackPlay;
    FakeCoverFlow coverFlow;
    ManualClock clock;
    QString passcode;
    RecordingRemoteOwner owner{controller->output()};
    RemoteScreenSlots remoteSlots;
    // The links are taken here, before the constructor's body fills the slots, so they have to
    // reach the screens through remoteSlots. The passcode is likewise read at each request, which
    // lets a test change it between commands.
    CommandDispatcher dispatcher{controller->show(), controller->engine(), owner, remoteSlots.links(), clock,
        [this] { return std::optional<QString>(passcode); }};
};

// Each of the three commands closes the window's pop-over, but the stack screen is told to dismiss
// its own only once, on the way from stacks back to the mixer.
TEST_F(CommandDispatcherTest, ModeCommandsSwitchTheScreenOnlyFromTheOtherMode)
{
    EXPECT_CALL(window, dismissPopover()).Times(3);
    dispatcher.doMIDIaction(C::kControlsMode);
    EXPECT_EQ(output().appDataOutputMode, 0) << "mixer mode: only the pop-over closes";

    dispatcher.doMIDIaction(C::kStacksMode);
    EXPECT_EQ(output().appDataOutputMode, 1);
    EXPECT_EQ(segment, 1);
    dispatcher.doMIDIaction(C::kControlsMode);
    EXPECT_EQ(output().appDataOutputMode, 0);
    EXPECT_EQ(stackPlay.calls, QStringList{"dismissPopovers"});
}

// Five presses make one full round, 3, 4, 1, 2 and back to 0, and the screen is told after each.
TEST_F(CommandDispatcherTest, PlayModeToggleCyclesTheLoopModesInStacksMode)
{
    dispatcher.doMIDIaction(C::kPlayModeToggle);
    EXPECT_TRUE(stackPlay.calls.isEmpty()) << "mixer mode";

    enterStacksMode();
    std::vector<int> modes;
    for (int press = 0; press < 5; ++press) {
        dispatcher.doMIDIaction(C::kPlayModeToggle);
        modes.push_back(output().loopMode);
    }
    EXPECT_EQ(modes, (std::vector<int>{3, 4, 1, 2, 0}));
    EXPECT_EQ(stackPlay.calls.count("setCurrentLoopMode"), 5);
}

// In mixer mode the three stack buttons do nothing and the three cue steps go to the owner. In
// stacks mode eight of the eleven codes reach the stack screen, in the order sent; the first cue,
// the last editable cue and the unknown code 99 leave no call on either side.
TEST_F(CommandDispatcherTest, StackPlayButtonsAndCueStepsFollowTheMode)
{
    for (const int code : {C::kPlayCueOnce, C::kPlayLoop, C::kShuffleStack, C::kNext, C::kPrevious, C::kFirstCue})
        dispatcher.doMIDIaction(code);
    EXPECT_TRUE(stackPlay.calls.isEmpty());
    EXPECT_EQ(owner.calls, (QStringList{"loadNextCueScene", "loadPreviousCueScene", "loadFirstCueScene"}));

    enterStacksMode();
    owner.calls.clear();
    for (const int code : {C::kPlayCueOnce, C::kPlayLoop, C::kPlayLoopMultiStack, C::kPlayMultiStack, C::kPlayAllOnce,
             C::kShuffleStack, C::kNext, C::kPrevious, C::kFirstCue, C::kLastEditableCue, 99})
        dispatcher.doMIDIaction(code);
    EXPECT_EQ(stackPlay.calls,
        (QStringList{"playCueOnceAction", "playLoopAction", "playLoopMultiStackAction", "playMultiStackAction",
            "playAllOnceAction", "shuffle", "forwardAction", "backwardAction"}));
    EXPECT_TRUE(owner.calls.isEmpty());
}

// The second press comes 0.4 s after the first and counts as a double. The third comes 0.6 s after
// the second, beyond the half second, and is a single reset again.
TEST_F(CommandDispatcherTest, GoToStartTwiceWithinHalfASecondResetsAllStacks)
{
    enterStacksMode();
    dispatcher.doMIDIaction(C::kGoToStart);
    clock.advance(secondsToDuration(0.4));
    dispatcher.doMIDIaction(C::kGoToStart);
    clock.advance(secondsToDuration(0.6));
    dispatcher.doMIDIaction(C::kGoToStart);
    EXPECT_EQ(stackPlay.calls, (QStringList{"resetPlaybackAction", "doubleBackwardAction", "resetPlaybackAction"}));
}

// Runs each command that would leave the cover flow twice, with a passcode and without. With one,
// the only result is the request to unlock; without one there is nothing to ask for and the owner
// is told to leave, even though the password setting is on.
TEST_F(CommandDispatcherTest, ALockedCoverFlowAsksForThePasscodeInsteadOfLeaving)
{
    UserDefaults::standard().setBool(SettingsKey::FSUsePassword, true);
    const int leaving[]
        = {C::kControlsMode, C::kStacksMode, C::kCoverFlowMode, C::kToggleMIDILearn, C::kPlaybackToggle, C::kPlay};
    for (const QString& code : {QStringLiteral("1234"), QString()}) {
        passcode = code;
        for (const int command : leaving) {
            // A command may switch mode or leave calls behind, so the whole starting state is
            // built anew for each.
            controller->output().changeOutputMode(0);
            segment = 0;
            owner.coverFlowMode = true;
            coverFlow.shown = true;
            coverFlow.calls.clear();
            owner.calls.clear();
            dispatcher.doMIDIaction(command);
            if (code.isEmpty()) {
                // Only the first call is compared, since the command may go on to do its own work
                // after leaving. value(0) gives an empty string when nothing was called, so the
                // test then fails without reading past the end.
                EXPECT_EQ(owner.calls.value(0), "exitFlowCoverMode") << command;
            } else {
                EXPECT_EQ(coverFlow.calls, QStringList{"unlockCoverFlow"}) << command;
                EXPECT_TRUE(owner.calls.isEmpty()) << command;
            }
        }
    }
}

TEST_F(CommandDispatcherTest, EnableAllDoesNothingDuringTheCoverFlow)
{
    const TrackPtr track = dimmer(10);
    track->setIsBlackout(true);
    setTracks({track});
    owner.coverFlowMode = true;
    dispatcher.doMIDIaction(C::kEnableAllTracks);
    EXPECT_TRUE(track->isBlackout());
    owner.coverFlowMode = false;
    dispatcher.doMIDIaction(C::kEnableAllTracks);
    EXPECT_FALSE(track->isBlackout());
}

// The recorder listens from before the stop, so exactly one start must come from the two commands
// together.
TEST_F(CommandDispatcherTest, PlaybackToggleSwitchesToStacksAndStartsPlayback)
{
    PostRecorder starts(NotificationName::StartCueStackPlayback);
    dispatcher.doMIDIaction(C::kStop);
    dispatcher.doMIDIaction(C::kPlaybackToggle);
    EXPECT_EQ(output().appDataOutputMode, 1);
    EXPECT_EQ(starts.posts.size(), 1u);
}

TEST_F(CommandDispatcherTest, LearnStartsAtOnceInMixerModeAndEndsWhenOn)
{
    dispatcher.doMIDIaction(C::kToggleMIDILearn);
    EXPECT_EQ(owner.calls, QStringList{"enterMIDILearnMode"});
    owner.learnMode = true;
    // Learn mode must end even while the track titles refuse interaction, so the operator cannot
    // get stuck in it.
    ON_CALL(window, trackTitleButtonAcceptsInteraction()).WillByDefault(Return(false));
    dispatcher.doMIDIaction(C::kToggleMIDILearn);
    EXPECT_EQ(owner.calls.value(1), "endMIDILearnMode");

    owner.learnMode = false;
    owner.calls.clear();
    ON_CALL(window, trackTitleButtonAcceptsInteraction()).WillByDefault(Return(true));
    enterStacksMode();
    dispatcher.doMIDIaction(C::kToggleMIDILearn);
    // From stacks mode the command first changes the screen, and the owner has not yet been asked
    // to start learning when it returns.
    EXPECT_EQ(output().appDataOutputMode, 0);
    EXPECT_TRUE(owner.calls.isEmpty()) << "learn waits for the mixer screen";
}

// Goes through the output's states in turn: already on, switched off by stop, kept off under a
// modal screen, and on again by the toggle.
TEST_F(CommandDispatcherTest, RemoteEventsSwitchTheOutputInMixerMode)
{
    PostRecorder rebuild(NotificationName::OutputDataDidChange);
    // Play with the output already on must neither rebuild the output nor touch the button. The
    // expectation is cleared afterwards, or it would forbid the calls expected next.
    EXPECT_CALL(window, showOutputEnabled(::testing::_)).Times(0);
    dispatcher.remoteControlReceived({RemoteControlEvent::kRemoteControlType, RemoteControlEvent::kPlay});
    EXPECT_TRUE(rebuild.posts.empty()) << "output already on: nothing to change";
    ::testing::Mock::VerifyAndClearExpectations(&window);

    EXPECT_CALL(window, showOutputEnabled(false));
    dispatcher.remoteControlReceived({RemoteControlEvent::kRemoteControlType, RemoteControlEvent::kStop});
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::MasterOutputEnabled));
    EXPECT_FALSE(output().outputEnabled);

    modal = true;
    dispatcher.remoteControlReceived({RemoteControlEvent::kRemoteControlType, RemoteControlEvent::kPlay});
    EXPECT_FALSE(output().outputEnabled) << "ignored under a modal screen";
    modal = false;
    // The blackout button's look follows the toggle.
    EXPECT_CALL(window, showOutputEnabled(true));
    dispatcher.remoteControlReceived({RemoteControlEvent::kRemoteControlType, RemoteControlEvent::kTogglePlayPause});
    EXPECT_TRUE(output().outputEnabled) << "toggle is the master blackout in mixer mode";
}

// "Play" asks for the output on. With it on already, a cue's crossfade runs on to its end
// instead of the stage jumping there.
TEST_F(CommandDispatcherTest, PlayWithTheOutputOnLeavesARunningCrossfadeAlone)
{
    const CuePtr recalled = cue("A", QTXOstrellaCue::FromDMXInput);
    // The longest fade there is keeps the crossfade from ending by itself before Play arrives.
    recalled->setTransitionDurationIn(PlaybackDuration::kLongestSeconds);
    show().cueScenes.push_back(recalled);
    recalled->setIsActive(true);
    NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, recalled);
    // Without a crossfade under way the last check would say nothing about Play, so the test stops
    // here if none has begun.
    ASSERT_TRUE(output().inTransitionMode);
    dispatcher.remoteControlReceived({RemoteControlEvent::kRemoteControlType, RemoteControlEvent::kPlay});
    EXPECT_TRUE(output().inTransitionMode);
}
} // namespace
