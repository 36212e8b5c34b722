/*
 * Checks how the controller reads OSC addresses and arguments for tracks, cues, stacks and
 * commands, and when it must ignore them. Most tests use send(), which encodes a message, parses
 * it back and hands it to the controller at once, so results can be read on the next line. The
 * last two tests use notifications instead, because they are about subscribing, delivery through
 * the event loop and switching the input on. Numbers in addresses count from 1, while the state
 * they change holds indexes from 0.
 */
#include "OSCTestBytes.h"
#include "PostRecorder.h"
#include "RemoteFakes.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "remote/OSCClient.h"
#include "remote/OSCInputController.h"
#include "remote/QTXOSCPacket.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>

using namespace ShowFixtures;
using ::testing::NiceMock;
using ::testing::ReturnPointee;

// The controller's interpretation of OSC messages, headless but with fake screens.
namespace {
class OSCInputTest : public ControllerTest {
protected:
    OSCInputTest()
    {
        // ReturnPointee reads the flag at the time of each call, so a test can change it later. A
        // plain Return would keep the value it had here.
        ON_CALL(window, appInActive()).WillByDefault(ReturnPointee(&inactive));
        ON_CALL(window, isPresentingModal()).WillByDefault(ReturnPointee(&modal));
        Screens screens;
        screens.mixer = mixer;
        screens.cuePages = cuePages;
        screens.alerts = &alerts;
        screens.mainWindow = &window;
        screens.coverFlow = coverFlow;
        controller->registerScreens(screens);
        // This order fixes the addresses: track 1 is ranged, 2 is xy, 3 is colored and 4 is
        // inverted.
        setTracks({ranged, xy, colored, inverted});
    }

    // Goes through real OSC bytes, so the arguments reach the controller with the types the parser
    // gives them. If parsing fails, the message is not passed on.
    void send(const QString& address, const QVariantList& arguments = {})
    {
        QTXOSCMessage message;
        ASSERT_TRUE(message.parseFrom(OSCTestBytes::message(address, arguments)));
        controller->processOSCMessageWork(message);
    }
    // The low end may be above the high end; that is how the inverted track is made.
    static TrackPtr rangedDimmer(float lo, float hi)
    {
        TrackPtr track = dimmer(0.0f);
        track->setRangeLo(lo);
        track->setRangeHi(hi);
        return track;
    }
    OutputState& output() { return controller->engine().state(); }
    // Adds one stack per count, holding that many items, and then switches to mode 1, the stacks
    // mode. Tracks cannot be edited by OSC in that mode.
    void useStacks(std::vector<int> itemCounts)
    {
        for (const int count : itemCounts) {
            auto stack = std::make_shared<QTXOstrellaCueStack>();
            for (int i = 0; i < count; ++i)
                stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(cue(QStringLiteral("C%1").arg(i))));
            show().playbackStacks.push_back(stack);
        }
        // Set explicitly, so that the timed GO test can show a GO running although this setting is
        // off.
        UserDefaults::standard().setBool(SettingsKey::OutputOnStackCueChange, false);
        controller->output().changeOutputMode(1);
    }

    const TrackPtr ranged = rangedDimmer(20, 100);
    const TrackPtr xy = xyTrack(50, 50);
    const TrackPtr colored = colorTrack(0.0f);
    const TrackPtr inverted = rangedDimmer(100, 20);
    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    RecordedAlerts alerts;
    NiceMock<MockMainWindow> window;
    bool inactive = false;
    bool modal = false;
    FakeCoverFlow coverFlow;
};

TEST_F(OSCInputTest, TrackRowsSetTheAddressedTrackWithinItsRange)
{
    // The level is a share of the range's width, without the low end added: 0.5 of 100 - 20 gives
    // 40, not 60.
    send("/tracks/1/fader", {0.5f});
    EXPECT_EQ(ranged->power(), 40.0f);
    send("/tracks/4/fader", {0.5f});
    EXPECT_EQ(inverted->power(), 40.0f);
    // Half way gives 40 in both directions, so only this value shows that the track runs
    // backwards: 0 gives the full 80.
    send("/tracks/4/fader", {0.0f});
    EXPECT_EQ(inverted->power(), 80.0f);
    send("/tracks/0/fader", {2.0f});
    EXPECT_EQ(ranged->power(), 80.0f) << "0 names the first track; values stop at 1";

    // A plain fader on an XY track moves X only; the xy address below sets both axes.
    send("/tracks/2/fader", {0.25f});
    EXPECT_EQ(xy->xroughPower(), 25.0f);
    send("/tracks/2/xy", {0.5f, 0.75f});
    EXPECT_EQ(xy->xroughPower(), 50.0f);
    EXPECT_EQ(xy->yroughPower(), 75.0f);

    send("/tracks/3/scolor/g", {0.5f});
    EXPECT_EQ(colored->startColor(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    // The alpha of 0.4 is not taken over: the end colour stays opaque.
    send("/tracks/3/ecolor/rgba", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(colored->endColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST_F(OSCInputTest, ATrackChangeRedrawsItsColumnAndRebuildsTheOutput)
{
    const CuePtr edited = addRecordedCue("Edited");
    show().lastSelectedEditableCue = edited;
    edited->setIsActive(true); // on, so the change is not a recall of it
    // The recorders start after the cue has been set up, so they count only what the message
    // causes.
    PostRecorder dirty(NotificationName::MarkSelectedEditableCueDirty);
    PostRecorder rebuild(NotificationName::OutputDataDidChange);
    EXPECT_CALL(mixer, updateTrackInfoForTrack(ranged));
    // One moved fader must redraw its own column and not the whole mixer.
    EXPECT_CALL(mixer, updateTrackInfo()).Times(0);

    send("/tracks/1/fader", {0.5f});

    EXPECT_TRUE(edited->isActive());
    EXPECT_TRUE(edited->isDirty());
    EXPECT_EQ(dirty.posts.size(), 1u);
    EXPECT_EQ(rebuild.posts.size(), 1u);
}

TEST_F(OSCInputTest, TrackRowsAreIgnoredWhereTheTracksCannotBeEdited)
{
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"stacks mode", [&] { controller->output().changeOutputMode(1); }},
        {"locked cue",
            [&] {
                // The lock that counts is the one on the last selected editable cue, so the case
                // puts a locked cue there.
                show().lastSelectedEditableCue = cue("L");
                show().lastSelectedEditableCue->setIsLocked(true);
            }},
        {"cover flow", [&] { controller->state().inCoverFlowMode = true; }},
        {"inactive", [&] { inactive = true; }},
        {"modal screen", [&] { modal = true; }},
    };
    for (const auto& [name, setUp] : cases) {
        // Every obstacle is cleared before the next is set up, so each case is stopped by its own
        // condition and not by one left over.
        controller->output().changeOutputMode(0);
        show().lastSelectedEditableCue = nullptr;
        controller->state().inCoverFlowMode = false;
        inactive = modal = false;
        setUp();
        // Created after the setup, because changing the output mode could post on its own.
        PostRecorder rebuild(NotificationName::OutputDataDidChange);
        send("/tracks/1/fader", {0.5f});
        EXPECT_EQ(ranged->power(), 0.0f) << name;
        EXPECT_TRUE(rebuild.posts.empty()) << name;
    }
    PostRecorder rebuild(NotificationName::OutputDataDidChange);
    send("/tracks/5/fader", {0.5f});
    EXPECT_TRUE(rebuild.posts.empty()) << "past the last track";
}

TEST_F(OSCInputTest, BlackoutAndSoloToggleOnNonZeroValues)
{
    PostRecorder blackouts(NotificationName::TrackDidBlackout);
    PostRecorder unsolos(NotificationName::UnSoloAllTracks);
    // One redraw for each non-zero message: two blackouts and one solo. The blackout with 0 adds
    // none.
    EXPECT_CALL(mixer, updateTrackInfo()).Times(3);

    send("/tracks/3/bo", {1});
    EXPECT_TRUE(colored->isBlackout());
    // A zero, such as a button sends on release, must not toggle; otherwise every press would undo
    // itself.
    send("/tracks/3/bo", {0});
    EXPECT_TRUE(colored->isBlackout());
    send("/tracks/3/bo", {1});
    EXPECT_FALSE(colored->isBlackout());
    EXPECT_EQ(blackouts.posts.size(), 2u);
    EXPECT_EQ(unsolos.posts.size(), 1u);

    send("/tracks/1/so", {1});
    EXPECT_TRUE(ranged->isSolo());
    // Soloing one track blacks out the others, so a track that received no message changes as
    // well.
    EXPECT_TRUE(xy->isBlackout()) << "the controller's solo blacks out the others";
}

TEST_F(OSCInputTest, CueButtonsToggleAndRecallInAnyMode)
{
    const CuePtr first = addRecordedCue("One");
    const CuePtr second = addRecordedCue("Two");
    coverFlow.shown = true;
    // Expected once, so neither of the two messages further down may scroll the pages again.
    EXPECT_CALL(cuePages, scrollToPageOfItem(second, true));

    send("/cues/2", {1});
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(selection().selectedCue, second);
    // Cue 2 in the address is index 1 in the cover flow.
    EXPECT_EQ(coverFlow.calls, QStringList{"animateToIndex 1 1"});

    // There is no cue 3, and a zero for cue 1 counts as a release, so neither message may do
    // anything.
    send("/cues/3", {1});
    send("/cues/1", {0});
    EXPECT_FALSE(first->isActive());
}

TEST_F(OSCInputTest, MasterLevelIsBoundedStoredAndShown)
{
    EXPECT_CALL(window, setMasterLevelTitle(QString("100%")));
    EXPECT_CALL(window, setMasterLevelTitle(QString("75%")));
    // 1.7 is cut to 1.0 before it is used, stored and shown, so the title reads 100% and not 170%.
    send("/command/masterlevel", {1.7f});
    EXPECT_EQ(output().mMasterDMXOutputLevel, 1.0f);
    EXPECT_EQ(UserDefaults::standard().floatForKey(SettingsKey::MasterDMXOutputLevel), 1.0f);
    send("/command/masterlevel", {0.75f});
    EXPECT_EQ(UserDefaults::standard().floatForKey(SettingsKey::MasterDMXOutputLevel), 0.75f);
}

TEST_F(OSCInputTest, PlayFadersMoveTheSelectedStackOnly)
{
    useStacks({5, 3});
    send("/stacks/1/playfader", {0.5f});
    // The fader spans the item indexes: 0.5 of 0 to 4 is 2.
    EXPECT_EQ(output().selectedCueIndex, 2);

    UserDefaults::standard().setBool(SettingsKey::OSCPlayFadersFlip, true);
    send("/stacks/1/playfader", {0.25f});
    // Flipped, the fader counts from the other end: (1 - 0.25) * 4 = 3.
    EXPECT_EQ(output().selectedCueIndex, 3);

    send("/stacks/2/playfader", {0.0f});
    EXPECT_EQ(output().selectedCueIndex, 3) << "the second stack is not selected";
    send("/stacks/2/activate");
    EXPECT_EQ(output().selectedStackIndex, 1);
    // Activating a stack starts it at its first item, whatever index the previous stack had
    // reached.
    EXPECT_EQ(output().selectedCueIndex, 0);
    EXPECT_EQ(output().shownStackIndex, 1);
    send("/stacks/2/playfader", {0.0f});
    // The flip is still on, so 0 means the last item: (1 - 0) * 2 = 2 for three items.
    EXPECT_EQ(output().selectedCueIndex, 2);
}

TEST_F(OSCInputTest, TimedDirectGoRunsWhateverTheOutputOnChangeSetting)
{
    useStacks({4});
    send("/stacks/1/cue/3/go/fadetime", {2.5f});
    EXPECT_EQ(output().selectedCueIndex, 2);
    EXPECT_TRUE(output().inTransitionMode);
    EXPECT_TRUE(output().useMSCTimedGoLength);
    // The message's argument is the transition length for this GO.
    EXPECT_EQ(output().transitionLength, 2.5f);

    send("/stacks/1/cue/3/go");
    EXPECT_FALSE(output().inTransitionMode) << "the same item again only ends the running GO";
    send("/stacks/1/cue/9/go");
    EXPECT_EQ(output().selectedCueIndex, 2) << "an item past the end keeps the current one";
}

TEST_F(OSCInputTest, AGoToAnItemMissingFromAnotherStackSelectsItsFirstItem)
{
    useStacks({6, 4});
    send("/stacks/1/cue/6/go");
    // The rest only makes sense from index 5, which does not exist in the second stack with its
    // indexes 0 to 3.
    ASSERT_EQ(output().selectedCueIndex, 5);
    // Within one stack a missing item keeps the current index, but here that would be 5 in a stack
    // of four, so the first item is taken.
    send("/stacks/2/cue/9/go");
    EXPECT_EQ(output().selectedStackIndex, 1);
    EXPECT_EQ(output().selectedCueIndex, 0) << "the item before is past the end of this stack";
}

TEST_F(OSCInputTest, CommandsGoThroughTheDispatcher)
{
    // The segmented control has to report the mode the output is really in. A fixed answer would
    // go stale after the first message.
    ON_CALL(window, selectedSegmentIndex()).WillByDefault([this] { return output().appDataOutputMode.load(); });
    // A NiceMock answers false by default, which would make the control look as if it refused
    // input.
    ON_CALL(window, segmentedControlAcceptsInteraction()).WillByDefault(::testing::Return(true));
    send("/command/mode", {1});
    EXPECT_EQ(output().appDataOutputMode, 1);
    // Here 0 is a value, the mode to switch to, and not a release as it is for buttons.
    send("/command/mode", {0});
    EXPECT_EQ(output().appDataOutputMode, 0);
}

TEST_F(OSCInputTest, WhileActiveEachMessageIsInterpretedInALaterPassInOrder)
{
    TrackPtr track = rangedDimmer(0, 100);
    // Replaces the fixture's four tracks, so track 1 is now the one with the range 0 to 100.
    setTracks({track});
    std::vector<float> levels;
    PostRecorder rebuild(NotificationName::OutputDataDidChange);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    const auto bundle = QTXOSCPacket(
        OSCTestBytes::bundle({OSCTestBytes::message("/tracks/1/fader", {0.1f}),
            OSCTestBytes::message("/tracks/1/fader", {0.2f}), OSCTestBytes::message("/tracks/1/fader", {0.3f})}))
                            .bundleContent();

    center.post(OSCClient::bundleReadCompletionNotification, bundle);
    QCoreApplication::processEvents();
    EXPECT_EQ(track->power(), 0.0f) << "not subscribed while inactive";

    controller->subscribeOSCInput();
    // Notes the level at each rebuild. Three different entries show that every message was applied
    // and followed by its own rebuild, not merged into the last one.
    center.addObserver(
        NotificationName::OutputDataDidChange, nullptr,
        [&](const Notification&) { levels.push_back(track->power().value_or(-1)); }, this);
    center.post(OSCClient::bundleReadCompletionNotification, bundle);
    EXPECT_TRUE(levels.empty()) << "interpreted later, not inside the post";
    QCoreApplication::processEvents();
    // The observer refers to local variables, so it has to go before they do.
    center.removeObserver(this);
    // Multiplying the same floats here gives the same rounding, which an exact comparison needs.
    EXPECT_EQ(levels, (std::vector<float>{0.1f * 100, 0.2f * 100, 0.3f * 100}));
    controller->unsubscribeOSCInput();
}

TEST_F(OSCInputTest, SwitchingTheInputOnWithoutWiFiTurnsTheSwitchBackOff)
{
    // The environment belongs to the whole process, so the old value is kept and put back for
    // later tests.
    const QByteArray interface = qgetenv("OSTRELLA_INTERFACE");
    qputenv("OSTRELLA_INTERFACE", "none0");
    UserDefaults::standard().setBool(SettingsKey::OSCInputEnabled, true);
    controller->subscribeOSCInput();
    // The switch is handled inside this post, so the interface name may be restored right after
    // it.
    NotificationCenter::defaultCenter().post(NotificationName::OSCEnabledDidChange);
    qputenv("OSTRELLA_INTERFACE", interface);

    // The setting itself is turned back off and the user is warned, so the switch does not claim
    // an input that has no client.
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::OSCInputEnabled));
    EXPECT_EQ(alerts.titles, QStringList{"Ostrella Warning"});
    EXPECT_EQ(controller->oscMasterClient(), nullptr);
    controller->unsubscribeOSCInput();
}
} // namespace
