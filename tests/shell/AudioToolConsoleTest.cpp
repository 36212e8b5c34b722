/*
 * Drives the audio tool and the BPM tap pad through clicks and a drag on the window's widgets,
 * then checks labels, popover state and the show model. The fixture turns one mixer track into a
 * sound-control track, because the first two tests need a column with an audio button. Those tests
 * start from that button, once with the tool opening and once with a locked cue in the way. The
 * third reaches the tap pad from the stack playback screen instead. Each test also expects the
 * comparison of controller and console to come back as an empty string.
 */
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "audio/screens/AudioFFTViewController.h"
#include "audio/screens/AudioToolPresenter.h"
#include "audio/screens/BPMTapViewController.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/PopoverController.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// The audio tool and the tap pad end to end: the real window with the example project, a
// sound-control column's audio button and the tool's controls clicked with the pointer, and
// the result read from the screen.
namespace {

class AudioToolConsoleTest : public ConsoleTest {
protected:
    // The Cyclorama track made a sound-control track, so that its column shows the audio button.
    MixerDetailView* columnNamed(const QString& name) const
    {
        return ConsoleSteps::columnNamed(window.mixerView(), name);
    }
    // Changes the show's own track, then hands the track list back to the mixer so that its
    // columns reflect the new fixture type. Returns null when no column has that name, so callers
    // assert on the result before using it.
    MixerDetailView* soundColumn()
    {
        const MixerDetailView* cyclorama = columnNamed(QStringLiteral("Cyclorama"));
        if (!cyclorama)
            return nullptr;
        cyclorama->representedItem()->setFixtureType(QTXOstrellaOutTrack::SoundControl);
        window.mixerView()->setItems(controller.show().trackItems);
        // Looked up afresh instead of reusing the earlier pointer, which need not still be the
        // displayed column after setItems.
        return columnNamed(QStringLiteral("Cyclorama"));
    }

    static void click(QWidget* widget, QPoint at = {}) { ConsoleSteps::tap(widget, at); }
    std::string screensDisagree() { return ConsoleSteps::screensDisagree(controller, console); }
};

TEST_F(AudioToolConsoleTest, TheAudioButtonOpensTheToolWhoseModesAnswerThePointer)
{
    MixerDetailView* column = soundColumn();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(column->topMixerButton()->isVisible());
    EXPECT_EQ(column->topMixerButton()->currentTitle(), QStringLiteral("Audio"));
    click(column->topMixerButton());

    // Fetched only after the click, since the controller is null while the tool is closed, as the
    // check after the outside tap shows.
    AudioFFTViewController* tool = console.joins().audioTool->audioViewController();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(console.joins().audioTool->popover()->isPopoverVisible());
    EXPECT_TRUE(tool->view()->isVisible());
    EXPECT_EQ(console.joins().audioTool->popover()->popoverArrowDirection(), PopoverController::ArrowUp);
    EXPECT_EQ(tool->modeLabel()->text(), QStringLiteral("Average"));
    EXPECT_EQ(screensDisagree(), "");

    click(tool->calculateButton(AudioFFTViewController::Trigger));
    EXPECT_EQ(tool->modeLabel()->text(), QStringLiteral("Trigger"));
    click(tool->decayButton(AudioFFTViewController::NoDecay));
    EXPECT_EQ(tool->decayTypeLabel()->text(), QStringLiteral("No Decay"));
    AudioFFTOGLESView* spectrum = tool->audioGLView();
    // The drag moves 20 to the right and 10 up, and the rectangle checked next is the outcome of
    // that one gesture.
    WindowPointer::drag(*spectrum, QPoint(160, 150), QPoint(180, 140), 1);
    EXPECT_EQ(spectrum->resizedRect(), QRectF(80, 70, 200, 60));
    EXPECT_TRUE(spectrum->isAnimating());

    // A tap outside the popover closes the tool and stops its redraws.
    QPointer<AudioFFTOGLESView> closed = spectrum;
    click(window.window(), QPoint(1000, 740));
    EXPECT_EQ(console.joins().audioTool->audioViewController(), nullptr);
    // Lets queued events run before the spectrum view is examined. The QPointer turns null if the
    // view has been destroyed, so both a deleted view and a surviving but idle one pass.
    QApplication::processEvents();
    EXPECT_TRUE(!closed || !closed->isAnimating());
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(AudioToolConsoleTest, ALockedCueAsksToBeUnlockedInsteadOfOpeningTheTool)
{
    MixerDetailView* column = soundColumn();
    ASSERT_NE(column, nullptr);
    ASSERT_FALSE(controller.show().cueScenes.empty());
    const CuePtr cue = controller.show().cueScenes.front();
    cue->setIsLocked(true);
    // The lock is set on the cue that is also made the last selected editable one, before the
    // click, so the button meets a locked cue.
    controller.show().lastSelectedEditableCue = cue;
    click(column->topMixerButton());
    EXPECT_EQ(console.joins().audioTool->audioViewController(), nullptr);
    EXPECT_TRUE(cue->isLocked()) << "only OK on the question unlocks it";
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(AudioToolConsoleTest, TheBPMButtonOpensATapPadThatCountsClicks)
{
    // The stack playback screen's BPM button opens the pad.
    ConsoleSteps::tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);
    click(console.cues().stackPlay->controls().bpmButton);
    BPMTapViewController* pad = console.joins().audioTool->tapViewController();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(console.joins().audioTool->popover()->popoverArrowDirection(), PopoverController::ArrowDown);
    int announcements = 0;
    // The callback captures the local counter by reference, so the observer must be removed before
    // this test returns.
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationName::TapBPMDidUpdate, nullptr, [&](const Notification&) { ++announcements; });
    click(pad->tapView());
    // Separates the two taps in time. A gap of exactly 20 ms would mean 3000 beats a minute, but
    // the real wait varies, so only a positive average is expected.
    QTest::qWait(20);
    click(pad->tapView());
    EXPECT_EQ(announcements, 2);
    EXPECT_GT(pad->tapView()->averageBPM(), 0);
    EXPECT_EQ(screensDisagree(), "");
    // Reached even when a check above fails, because EXPECT carries on where ASSERT would return
    // and leave the observer registered.
    NotificationCenter::defaultCenter().removeObserver(observer);
}

} // namespace
