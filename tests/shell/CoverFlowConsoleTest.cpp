#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "CoverFlowSetup.h"
#include "WindowPointer.h"
#include "core/CoverFlowCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CoverFlowView.h"
#include "cues/CueAssembly.h"
#include "cues/ExternalDisplay.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordFile.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/FullScreenGestureViewController.h"
#include "shell/GesturePadPresenter.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/MasterViewController.h"
#include "shell/ToolbarMenus.h"
#include "show/QTXOstrellaCue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The cover flow in the real window: the toolbar's buttons reaching it, the window's controls and
// toolbar giving way to it, and the gesture pad moving it on the external display (screens
// handed in by the test).
namespace {
class CoverFlowConsoleTest : public ConsoleTest {
protected:
    CoverFlowConsoleTest()
        : ConsoleTest({.project = {}, .launchFinished = false})
    {
        desk = setUpCoverFlow(presenter(), passwords, controller.show());
    }

    CoverFlowPresenter& presenter() { return *console.cues().coverFlow.get(); }
    CoverFlowView* view() { return presenter().view(); }
    bool inMode() { return controller.state().inCoverFlowMode; }
    double controlsAlpha() { return console.window().controlsMasterView().view()->alpha(); }
    void pressCoverFlowButton() { emit console.window().masterToolbar()->coverFlowButton()->triggered(); }
    // The views removed go on a later pass.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir folder;
    PasswordFile passwords{folder.filePath(QStringLiteral("passwords"))};
    FakeAlertPresenter alerts;
    ScreensOnTheDesk* desk = nullptr;
};

TEST_F(CoverFlowConsoleTest, TheToolbarButtonOpensTheModeOverTheWindowAndTheExitButtonLeavesIt)
{
    controller.show().cueScenes[4]->setIsActive(true);
    pressCoverFlowButton();
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(inMode());
    EXPECT_EQ(view()->parentWidget(), console.window().masterViewController().view());
    EXPECT_EQ(view()->frame(), console.window().masterViewController().view()->rect());
    EXPECT_EQ(view()->alpha(), 1.0);
    EXPECT_EQ(view()->offset(), 4.0);
    EXPECT_EQ(view()->selectedIndex(), 4);
    EXPECT_EQ(view()->textLabel()->text(), "Cue 5");
    EXPECT_TRUE(view()->boLabel()->isHidden());
    EXPECT_EQ(controlsAlpha(), 0.0);
    EXPECT_EQ(console.window().masterToolbar()->alpha(), 0.0);
    EXPECT_EQ(console.window().masterViewController().coverFlowVC(), &presenter()) << "no rotation meanwhile";
    EXPECT_FALSE(presenter().flowCoverPicture(0).isNull()) << "a cue without a picture shows its type's picture";

    // A blackout shows on the cover flow. The cover flow covers the toolbar's button, so it comes
    // as a remote's blackout does.
    controller.output().blackoutAction();
    controller.coverFlow().showBlackoutLabel();
    EXPECT_FALSE(view()->boLabel()->isHidden());

    ASSERT_TRUE(view()->isUnlocked());
    ConsoleSteps::tap(view()->cornerButton());
    settle();
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(inMode());
    EXPECT_EQ(controlsAlpha(), 1.0);
    EXPECT_EQ(console.window().masterToolbar()->alpha(), 1.0);
    EXPECT_EQ(console.window().masterViewController().coverFlowVC(), nullptr);
}

// A swipe on the gesture pad steps to the next cue: the cover flow outside moves to it and
// frames it, and the pad shows the cue with its type's picture.
TEST_F(CoverFlowConsoleTest, ASwipeOnTheGesturePadMovesTheCoverFlowOutside)
{
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
    const CuePtr first = controller.show().cueScenes[0];
    first->setIsActive(true);
    controller.state().selection.selectedCue = first;
    desk->plug();
    ASSERT_NE(view(), nullptr);
    ASSERT_EQ(view()->offset(), 0.0);

    console.menus().gesturePad->gesturePanelOpen();
    FullScreenGestureViewController* pad = console.menus().gesturePad->gestureViewController();
    ASSERT_NE(pad, nullptr);
    ManualScreenTime time;
    View* surface = pad->gestureSurface();
    WindowPointer::press(*surface, QPoint(200, 300));
    WindowPointer::moveTo(*surface, QPoint(350, 310));
    WindowPointer::release(*surface, QPoint(500, 320));
    time.advance(1.0);
    EXPECT_EQ(view()->offset(), 1.0);
    EXPECT_EQ(view()->selectedIndex(), 1);
    EXPECT_EQ(view()->textLabel()->text(), "Cue 2");
    EXPECT_EQ(pad->cueNameLabel()->text(), "Cue 2");
    EXPECT_EQ(pad->countLabel()->text(), "#2 of 6");
    EXPECT_FALSE(pad->cueImageView()->image().isNull());
    console.menus().gesturePad->cancelGesturePanel();
}

} // namespace
