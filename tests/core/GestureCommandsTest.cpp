/*
 * Posts gesture notifications and checks what they do to the blackout, the selected cue, the stack
 * play buttons and the text on the gesture pad. The pad, the stack play screen and the cover flow
 * are recording fakes registered with a real controller, so a test reads both the controller's
 * state and the calls the screens received. The output mode decides whether a swipe steps through
 * cues or presses a stack button.
 */
#include "core/GestureCommands.h"

#include "RemoteFakes.h"
#include "ShowFixtures.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/CoverFlowScreen.h"
#include "screens/DoNothingScreens.h"
#include "screens/GesturePadScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QStringList>

using namespace ShowFixtures;

namespace {
// Captions pile up, so a test can prove that a gesture wrote none or just one. The cue information
// is overwritten and shows the latest call.
struct RecordingPad final : GesturePadScreen {
    void setGestureCommandName(const QString& name) override { captions << name; }
    void setCueInfo(const QString& name, const CuePtr& cue, const QString& count) override
    {
        cueInfo = QStringList{name, count};
        pictureOf = cue;
    }
    QStringList captions;
    QStringList cueInfo;
    CuePtr pictureOf;
};

struct RecordingStackPlay final : NoStackPlayScreen {
    void forwardAction() override { calls << "forward"; }
    void backwardAction() override { calls << "backward"; }
    QStringList calls;
};

class GestureCommandsTest : public ControllerTest {
protected:
    GestureCommandsTest()
    {
        Screens screens;
        screens.gesturePad = pad;
        screens.stackPlay = stackPlay;
        screens.coverFlow = coverFlow;
        controller->registerScreens(screens);
    }
    static void post(Topic<NoPayload> topic) { NotificationCenter::defaultCenter().post(topic); }
    bool outputEnabled() { return controller->engine().state().outputEnabled; }
    CuePtr addCue(const QString& name)
    {
        CuePtr added = cue(name, QTXOstrellaCue::FromDMXInput);
        // With no fade-in time, a step to this cue has no transition to wait for.
        added->setTransitionDurationIn(0.0f);
        show().cueScenes.push_back(added);
        return added;
    }

    RecordingPad pad;
    RecordingStackPlay stackPlay;
    FakeCoverFlow coverFlow;
};

// A slow pinch repeats its notification at every change: only the first one that changes the
// blackout acts and writes its caption.
TEST_F(GestureCommandsTest, PinchesActOnlyWhenTheyChangeTheBlackout)
{
    ASSERT_TRUE(outputEnabled());
    // The output is already enabled, so pinching out changes nothing and must not write a caption.
    post(NotificationName::GesturePinchedOut);
    EXPECT_TRUE(pad.captions.isEmpty());

    for (int change = 0; change < 3; ++change)
        post(NotificationName::GesturePinchedIn);
    EXPECT_FALSE(outputEnabled());
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::MasterOutputEnabled));
    EXPECT_EQ(pad.captions, QStringList{"Enable Blackout"});
    EXPECT_TRUE(coverFlow.calls.filter("setBlackoutLabelHidden").isEmpty()); // the cover flow is not up

    // From here the cover flow counts as shown, so the change back must reach its blackout label.
    // The three posts still give one call, as two of them change nothing.
    coverFlow.shown = true;
    for (int change = 0; change < 3; ++change)
        post(NotificationName::GesturePinchedOut);
    EXPECT_TRUE(outputEnabled());
    EXPECT_TRUE(UserDefaults::standard().boolForKey(SettingsKey::MasterOutputEnabled));
    EXPECT_EQ(pad.captions, (QStringList{"Enable Blackout", "Disable Blackout"}));
    EXPECT_EQ(coverFlow.calls.filter("setBlackoutLabelHidden"), QStringList{"setBlackoutLabelHidden 1"});
}

TEST_F(GestureCommandsTest, SwipesStepThroughCuesWithoutWrappingAndFillThePad)
{
    const CuePtr a = addCue("A"), b = addCue("B");
    post(NotificationName::GestureSwipeRight); // no selected cue: nothing to step from
    EXPECT_TRUE(pad.captions.isEmpty());

    // From A, the left swipe finds no earlier cue, the first right swipe goes to B and the second
    // finds no later one. One caption for three swipes proves that the ends neither wrap nor
    // repeat the text.
    selection().selectedCue = a;
    post(NotificationName::GestureSwipeLeft); // the first cue stays
    post(NotificationName::GestureSwipeRight);
    post(NotificationName::GestureSwipeRight); // the last cue stays
    EXPECT_EQ(selection().selectedCue, b);
    EXPECT_EQ(pad.captions, QStringList{"Next Cue"});
    // The number shown counts from 1: B has index 1 and reads as 2 of 2.
    EXPECT_EQ(pad.cueInfo, (QStringList{"B", "#2 of 2"}));
    EXPECT_EQ(pad.pictureOf, b);

    post(NotificationName::GestureSwipeLeft);
    EXPECT_EQ(selection().selectedCue, a);
    EXPECT_EQ(pad.captions.last(), "Previous Cue");
    EXPECT_EQ(pad.cueInfo, (QStringList{"A", "#1 of 2"}));
    EXPECT_TRUE(stackPlay.calls.isEmpty());
}

// The swipes are the same steps as the remote's: the cover flow that is shown moves to the
// cue and frames it, on the console's own full-screen mode as on the external display.
TEST_F(GestureCommandsTest, SwipesMoveTheShownCoverFlowToTheCue)
{
    const CuePtr a = addCue("A"), b = addCue("B");
    addCue("C");
    selection().selectedCue = a;
    // The cover flow exists but is neither in its mode nor external. This swipe still selects B,
    // which is why the next one goes to index 2.
    coverFlow.exists = true;
    post(NotificationName::GestureSwipeRight);
    EXPECT_TRUE(coverFlow.calls.isEmpty()) << "a cover flow that is neither in its mode nor outside stays";

    controller->state().inCoverFlowMode = true;
    post(NotificationName::GestureSwipeRight);
    EXPECT_EQ(coverFlow.calls.last(), "animateToIndex 2 1");
    post(NotificationName::GestureSwipeRight); // the last cue: no step, no move
    // Exactly one call so far: the step from B to C made it, and the swipe at the last cue added
    // none.
    EXPECT_EQ(coverFlow.calls.size(), 1);

    controller->state().inCoverFlowMode = false;
    // Being external is enough by itself, with the cover flow mode off. The swipe goes back from C
    // to B, index 1.
    coverFlow.external = true;
    coverFlow.calls.clear();
    post(NotificationName::GestureSwipeLeft);
    EXPECT_EQ(selection().selectedCue, b);
    EXPECT_EQ(coverFlow.calls.last(), "animateToIndex 1 1");

    // This jumps to the first cue wherever the selection is, and reports it as a swipe would:
    // selection, cover flow, caption and cue information.
    controller->gestures().loadFirstCueScene();
    EXPECT_EQ(selection().selectedCue, a);
    EXPECT_EQ(coverFlow.calls.last(), "animateToIndex 0 1");
    EXPECT_EQ(pad.captions.last(), "First Cue");
    EXPECT_EQ(pad.cueInfo, (QStringList{"A", "#1 of 3"}));
}

TEST_F(GestureCommandsTest, InStackModeSwipesPressTheStackPlayButtons)
{
    const CuePtr a = addCue("A");
    addCue("B");
    // A has a cue after it, so a right swipe that still stepped through cues would show as a
    // changed selection.
    selection().selectedCue = a;
    controller->engine().state().appDataOutputMode = OutputState::kStacksMode;
    post(NotificationName::GestureSwipeRight);
    post(NotificationName::GestureSwipeLeft);
    EXPECT_EQ(stackPlay.calls, (QStringList{"forward", "backward"}));
    EXPECT_EQ(selection().selectedCue, a);
    EXPECT_TRUE(pad.captions.isEmpty());
}

// A double tap delivers single taps as well; they have no observer, so only the double acts.
TEST_F(GestureCommandsTest, OtherGesturesOnlyWriteTheirCaption)
{
    post(NotificationName::GestureSwipeUp);
    post(NotificationName::GestureSwipeDown);
    post(NotificationName::GestureSingleTap);
    post(NotificationName::GestureDoubleTap);
    EXPECT_EQ(pad.captions, (QStringList{"Up", "Down", "Double Tap"}));
    EXPECT_TRUE(outputEnabled());

    // With no cue selected the pad gets dashes and an empty picture, which clears what an earlier
    // cue may have left there.
    controller->gestures().showSelectedCue();
    EXPECT_EQ(pad.cueInfo, (QStringList{"-", "-"}));
    EXPECT_EQ(pad.pictureOf, nullptr);
}
} // namespace
