/*
 * Launches the console with an example project and works the detail panel of one track through its
 * buttons, faders and popovers. Each test picks a track by fixture type, opens the panel by
 * posting the mixer's double-tap notification and reads it through a test access object. Results
 * are looked up in the track, the learn state, the window's popover host and the caught alerts.
 * Locking is switched on and off to tell popovers that are already open, which stay, from new
 * ones, which are held back by an alert.
 */
#include "ConsoleLaunch.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "PostRecorder.h"
#include "audio/screens/AudioFFTViewController.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/FocusControlView.h"
#include "mixer/FocusPadModel.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackDetailActionsViewController.h"
#include "mixer/TrackDetailView.h"
#include "mixer/TrackValueDisplay.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "remote/MIDILearnPopups.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFader.h"

#include <QTest>

#include <gtest/gtest.h>

// The track detail panel's tools in the real window: learning from its controls, its audio
// tool, its focus pad and the screen's "MIDI Learn" action pop-up.
namespace {
// CaughtAlerts is the first base, so it is constructed before the console's base and destroyed
// after it.
class DetailPanelToolsTest : public CaughtAlerts, public ConsoleTest {
protected:
    DetailPanelToolsTest()
        : ConsoleTest({.project = ExampleProject::ColourAndMovers})
    {
    }

    // Gives the first match in the flattened order and null if there is none, so the example
    // project has to hold each type the tests ask for.
    TrackPtr trackOfType(int fixtureType)
    {
        for (const TrackPtr& track : controller.show().flattenedTracks())
            if (track->fixtureType() == fixtureType)
                return track;
        return nullptr;
    }
    OutputItemViewSubControllerTestAccess openPanel(const TrackPtr& track)
    {
        // The post has to be handled by the time it returns, because the next line dereferences
        // the panel it brings up.
        NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, track);
        return OutputItemViewSubControllerTestAccess(*console.joins().trackDetailControls());
    }
    // A touch that begins and ends on one spot, handed straight to the view's touch handlers and
    // not sent through the window as a pointer event.
    static void touch(TrackDetailView* view, QPointF point)
    {
        view->touchesBegan({Touch::at(view, point)});
        view->touchesEnded({Touch::at(view, point)});
    }
    // Fetched anew at each use, so no test holds on to a panel across a cancel.
    const MIDILearnPanel* learnPanel() { return controller.midi().learnPopups().panel().get(); }
};

TEST_F(DetailPanelToolsTest, LearnTouchesOnThePanelOpenALearnPanelForItsTrack)
{
    const TrackPtr mover = trackOfType(QTXOstrellaOutTrack::XY8Bit);
    ASSERT_NE(mover, nullptr);
    const OutputItemViewSubControllerTestAccess panel = openPanel(mover);
    // Learn mode starts after the panel has opened, so a panel already on screen has to follow the
    // change.
    controller.midi().learn().enterMIDILearnMode();
    ASSERT_TRUE(panel.isInLearnInputControlMode());
    EXPECT_TRUE(panel.detailView()->isInLearnInputControlMode());
    // With the button's own input off, its area is learnt through the detail view, as the last
    // touch of this test does.
    EXPECT_FALSE(panel.topMixerButton()->isUserInteractionEnabled());
    EXPECT_TRUE(panel.boButton()->isUserInteractionEnabled()) << "blackout and solo learn their commands";

    // The control is found by position: the touch lands on the centre of the Y slider, and the
    // learn panel that opens must be for the track's Y.
    touch(panel.detailView(), QRectF(panel.ySlider()->geometry()).center());
    ASSERT_NE(learnPanel(), nullptr);
    EXPECT_EQ(learnPanel()->representedItem, MIDILearnPanel::Item(mover));
    EXPECT_TRUE(learnPanel()->isY);
    // The learn state refers to the track weakly, hence the lock before the comparison.
    EXPECT_EQ(controller.midi().learn().state().controlObjectInMIDILearn.lock(), mover);
    // Cancelled before the next step, so that the panel found there can only come from that step.
    controller.midi().learnPopups().cancelInOwnPopOver();

    // Blackout learns the track's blackout command instead of blacking it out.
    emit panel.boButton()->touchUpInside();
    ASSERT_NE(learnPanel(), nullptr);
    EXPECT_EQ(learnPanel()->representedItem, MIDILearnPanel::Item(mover));
    EXPECT_TRUE(learnPanel()->isBlackoutButton);
    EXPECT_FALSE(mover->isBlackout());
    controller.midi().learnPopups().cancelInOwnPopOver();

    touch(panel.detailView(), QRectF(panel.topMixerButton()->geometry()).center());
    ASSERT_NE(learnPanel(), nullptr);
    EXPECT_TRUE(learnPanel()->isX) << "the X/Y pair starts with X";
    EXPECT_EQ(learnPanel()->representedItem, MIDILearnPanel::Item(mover));
}

TEST_F(DetailPanelToolsTest, TheActionPopUpsMIDILearnButtonArmsLearnMode)
{
    // The returned access object is not kept; a new one is made at the end to read the panel's
    // learn mode.
    openPanel(trackOfType(QTXOstrellaOutTrack::ColorChanger));
    // Shown by hand, because the mouse click below needs the button visible.
    console.window().masterToolbar()->setTrackDetailActionButtonHidden(false);
    Button* action = console.window().masterToolbar()->trackDetailActionButton();
    ASSERT_TRUE(action->isVisible());
    QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
    // The cast doubles as a check of which popover opened: content of another type gives null.
    auto* menu = dynamic_cast<TrackDetailActionsViewController*>(
        console.window().popovers().dismissablePopUp()->contentViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->mButton()->currentTitle(), "MIDI Learn");
    emit menu->mButton()->touchUpInside();
    // One press has three effects: learn mode is on, the menu is gone, and the panel opened at the
    // start has joined learn mode.
    EXPECT_TRUE(controller.midi().learn().state().inMIDILearnMode);
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    EXPECT_TRUE(
        OutputItemViewSubControllerTestAccess(*console.joins().trackDetailControls()).isInLearnInputControlMode());
}

TEST_F(DetailPanelToolsTest, TheFocusPadWritesTheTrackAndCancelRestoresIt)
{
    const TrackPtr mover = trackOfType(QTXOstrellaOutTrack::XY8Bit);
    // Known values, set before the panel and the pad open, because Cancel has to bring back
    // exactly 30 and 40.
    mover->setXroughPower(30.0f);
    mover->setYroughPower(40.0f);
    const OutputItemViewSubControllerTestAccess panel = openPanel(mover);
    // Made after the setup, so the 30 and 40 written above leave no posts in it.
    PostRecorder outputs(NotificationName::OutputDataDidChange);
    emit panel.topMixerButton()->touchUpInside();
    FocusControlView* pad = panel.focusView();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());

    // A Norm touch at the grid's right edge: X 100, followed by the panel's fader and box.
    const QSizeF grid = pad->model().gridSize();
    pad->model().touchBegan({grid.width(), grid.height() / 2});
    // A missing power would read as 0 here and fail against the expected 100.
    EXPECT_FLOAT_EQ(mover->xroughPower().value_or(0), 100.0f);
    EXPECT_FLOAT_EQ(panel.xSlider()->value(), 100.0f);
    // The expected text takes Y from the track and not from a fixed number, so this touch pins
    // down X alone.
    EXPECT_EQ(panel.xyPowerLabel()->text(),
        TrackValueDisplay::xyText(100.0f, *mover->yroughPower(), TrackValueDisplay::showsRawValues()));
    EXPECT_FALSE(outputs.posts.empty());

    // Locking leaves the pad open; Cancel closes it and puts the opening values back.
    panel.setIsLocked(true);
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());
    panel.setIsLocked(false);
    emit pad->cancelButton()->touchUpInside();
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    EXPECT_EQ(panel.focusView(), nullptr);
    EXPECT_FLOAT_EQ(mover->xroughPower().value_or(0), 30.0f);
    EXPECT_FLOAT_EQ(mover->yroughPower().value_or(0), 40.0f);

    // OK in Norm keeps the pad's position.
    emit panel.topMixerButton()->touchUpInside();
    ASSERT_NE(panel.focusView(), nullptr);
    // Grid y grows downwards, so x 0 with y at the full height is the bottom left corner and gives
    // X 0 and Y 0.
    panel.focusView()->model().touchBegan({0, grid.height()});
    emit panel.focusView()->okButton()->touchUpInside();
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    // The fallback is -1 this time because 0 is the expected value: with 0 as fallback, a track
    // without a power would pass too.
    EXPECT_FLOAT_EQ(mover->xroughPower().value_or(-1), 0.0f);
    EXPECT_FLOAT_EQ(mover->yroughPower().value_or(-1), 0.0f);

    // The pad that was open stayed up under the lock earlier; opening one while locked is what
    // gets stopped, with an alert in its place.
    panel.setIsLocked(true);
    emit panel.topMixerButton()->touchUpInside();
    EXPECT_EQ(panel.focusView(), nullptr) << "a locked cue asks first";
    EXPECT_FALSE(alerts.visibleAlerts().empty());
}

TEST_F(DetailPanelToolsTest, TheAudioButtonOpensAFreshAudioToolThatLockingLeavesOpen)
{
    const TrackPtr dimmer = trackOfType(QTXOstrellaOutTrack::Intensity);
    // The dimmer becomes a sound control before the panel opens, so that the panel is built for
    // that type and offers its audio button.
    dimmer->setFixtureType(QTXOstrellaOutTrack::SoundControl);
    const OutputItemViewSubControllerTestAccess panel = openPanel(dimmer);
    ASSERT_TRUE(panel.topMixerAudioButton()->isVisible());
    emit panel.topMixerAudioButton()->touchUpInside();
    ASSERT_TRUE(console.window().popovers().isPopoverVisible());
    // Once the popover is dismissed below, this pointer is only compared with the later one and
    // not followed.
    ViewController* first = console.window().popovers().dismissablePopUp()->contentViewController();
    auto* stack = dynamic_cast<NavigationController*>(first);
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(dynamic_cast<AudioFFTViewController*>(stack->topViewController()), nullptr);
    EXPECT_EQ(panel.dismissablePopUp(), nullptr) << "the tool is not the panel's kept popover";

    panel.setIsLocked(true);
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());
    // Closed by hand first, so that the check after the locked press can only see a popover which
    // that press opened.
    console.window().popovers().dismiss(false);
    emit panel.topMixerAudioButton()->touchUpInside();
    EXPECT_FALSE(console.window().popovers().isPopoverVisible()) << "a locked cue asks first";
    EXPECT_FALSE(alerts.visibleAlerts().empty());

    panel.setIsLocked(false);
    emit panel.topMixerAudioButton()->touchUpInside();
    ASSERT_TRUE(console.window().popovers().isPopoverVisible());
    EXPECT_NE(console.window().popovers().dismissablePopUp()->contentViewController(), first)
        << "a fresh tool each time";
}
} // namespace
