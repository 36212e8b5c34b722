/*
 * Drives the cover flow presenter and the app's controller against a fake window, fake alerts and
 * a list of screens held by the test, and checks what a user would see. The tests press the
 * toolbar's button, click the corner button or plug a screen, then read the presenter's view, the
 * controller's state and the host. A setting written before the screen is plugged takes effect
 * with the plug, while a later change needs its notification posted. Removed views are deleted on
 * a later event pass, so settle() runs before a check that a view has gone.
 */
#include "cues/CoverFlowPresenter.h"

#include "CoverFlowSetup.h"
#include "FakeCoverFlowHost.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "WindowPointer.h"
#include "core/CoverFlowCommands.h"
#include "core/FullscreenPasscode.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "cues/CoverFlowView.h"
#include "cues/ExternalDisplay.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordFile.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "screens/Screens.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The cover flow presenter over a fake window: the full-screen mode, its lock, and the external
// display taking the cover flow over (screens handed in by the test).
namespace {
class CoverFlowPresenterTest : public testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them, and
    // is in place for the whole life of the presenter and its views.
    InstantAnimations instantAnimations_;

    // The order matters. The home and the settings are reset before the controller exists, so
    // nothing from an earlier test reaches it. The presenter is built from the controller's cover
    // flow and state, so the controller comes first, and the presenter can be registered as a
    // screen only once it exists.
    CoverFlowPresenterTest()
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        controller = std::make_unique<OstrellaAppDelegate>();
        coverFlow = std::make_unique<CoverFlowPresenter>(host, controller->coverFlow(), controller->state());
        Screens screens;
        screens.coverFlow = *coverFlow;
        controller->registerScreens(screens);
        alerts = std::make_unique<FakeAlertPresenter>();
        // Comes last because it fills the controller's show with the six cues and hands the
        // screens to the presenter, so both must exist by now.
        desk = setUpCoverFlow(presenter(), passwords, controller->show());
    }
    // Undoes the constructor in reverse. Registering an empty Screens first leaves the controller
    // without a reference to the presenter about to go, and the presenter goes before the
    // controller whose parts it was built on.
    ~CoverFlowPresenterTest() override
    {
        alerts.reset();
        controller->registerScreens(Screens());
        coverFlow.reset();
        controller.reset();
        UserDefaults::resetStandardForTesting();
    }

    CoverFlowPresenter& presenter() { return *coverFlow; }
    // Asks the presenter afresh on each call, because the view comes and goes with the mode and
    // the external screen. Null means no cover flow is shown, so tests assert on it before using
    // it.
    CoverFlowView* view() { return presenter().view(); }
    // Reads the flag in the controller's state, not the presenter, so a test also notices when the
    // two disagree.
    bool inMode() { return controller->state().inCoverFlowMode; }
    double controlsAlpha() { return host.mainControlsAlpha; }
    // What the toolbar's cover flow button asks of the controller.
    void pressCoverFlowButton() { controller->coverFlow().enterFlowCoverMode(); }
    static void click(QWidget* button) { WindowPointer::clickOn(*button); }
    // The views removed go on a later pass.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir folder;
    // Built from a path inside the temporary folder, so it must stay declared after it.
    PasswordFile passwords{folder.filePath(QStringLiteral("passwords"))};
    FakeCoverFlowHost host;
    std::unique_ptr<OstrellaAppDelegate> controller;
    std::unique_ptr<CoverFlowPresenter> coverFlow;
    std::unique_ptr<FakeAlertPresenter> alerts;
    // Not owned: the presenter holds the list of screens, and this pointer is valid only while the
    // presenter lives.
    ScreensOnTheDesk* desk = nullptr;
};

TEST_F(CoverFlowPresenterTest, EnteringOpensTheModeOverTheWindowAndTheExitButtonLeavesIt)
{
    // The mode opens at the active cue. Indexes count from 0 and names from 1, so index 4 gives
    // offset 4, selected index 4 and the label "Cue 5".
    controller->show().cueScenes[4]->setIsActive(true);
    pressCoverFlowButton();
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(inMode());
    EXPECT_EQ(view()->parentWidget(), host.coverFlowParent());
    EXPECT_EQ(view()->frame(), host.coverFlowParent()->rect());
    EXPECT_EQ(view()->alpha(), 1.0);
    EXPECT_EQ(view()->offset(), 4.0);
    EXPECT_EQ(view()->selectedIndex(), 4);
    EXPECT_EQ(view()->textLabel()->text(), "Cue 5");
    EXPECT_TRUE(view()->boLabel()->isHidden());
    EXPECT_EQ(controlsAlpha(), 0.0);
    EXPECT_EQ(host.heldCoverFlow, &presenter()) << "no rotation meanwhile";
    EXPECT_FALSE(presenter().flowCoverPicture(0).isNull()) << "a cue without a picture shows its type's picture";

    // The blackout shows on the cover flow, as the toolbar's blackout button switches it.
    controller->output().blackoutAction();
    controller->coverFlow().showBlackoutLabel();
    EXPECT_FALSE(view()->boLabel()->isHidden());

    ASSERT_TRUE(view()->isUnlocked());
    // With no lock set the corner button leaves at once. The view is only scheduled for deletion
    // by then, hence settle() before the null check.
    click(view()->cornerButton());
    settle();
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(inMode());
    EXPECT_EQ(controlsAlpha(), 1.0);
    EXPECT_EQ(host.heldCoverFlow, nullptr);
}

TEST_F(CoverFlowPresenterTest, WithTheLockSetTheCornerButtonAsksForTheStoredPasscode)
{
    // Both halves are needed for a lock: this switch and a stored passcode. They are set before
    // the mode opens, since the view is expected to be locked from its first moment.
    UserDefaults::standard().setBool(SettingsKey::FSUsePassword, true);
    FullscreenPasscode passcode(passwords);
    ASSERT_TRUE(passcode.store(QStringLiteral("2580")));
    pressCoverFlowButton();
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(view()->isUnlocked());

    click(view()->cornerButton());
    ASSERT_NE(alerts->lastAlert(), nullptr);
    alerts->lastAlert()->setText(QStringLiteral("1111"));
    // Button 1 confirms the entry, while button 0 is Cancel.
    FakeAlertPresenter::tap(alerts->lastAlert(), 1);
    EXPECT_TRUE(view()->isShowingPasscodePrompt()) << "a wrong passcode asks again";
    // The alert is fetched again because a wrong passcode puts up a new one, and the text must go
    // into that one.
    alerts->lastAlert()->setText(QStringLiteral("2580"));
    FakeAlertPresenter::tap(alerts->lastAlert(), 1);
    EXPECT_TRUE(view()->isUnlocked());
    EXPECT_TRUE(inMode()) << "unlocking does not leave";
    // The same button now has its other meaning: the first click asked for the passcode, this one
    // leaves, because the view is unlocked.
    click(view()->cornerButton());
    settle();
    EXPECT_FALSE(inMode());

    // Without the switch the stored passcode locks nothing.
    UserDefaults::standard().setBool(SettingsKey::FSUsePassword, false);
    pressCoverFlowButton();
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->isUnlocked());
}

TEST_F(CoverFlowPresenterTest, ASecondScreenTakesTheCoverFlowFromTheModeAndGivesItBackWhenUnplugged)
{
    // Written before the screen is plugged, so no notification is needed: the plug itself finds
    // the choice.
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
    controller->show().cueScenes[3]->setIsActive(true);
    pressCoverFlowButton();
    ASSERT_TRUE(inMode());

    // The plug both closes the console's mode and opens a new view on the external display.
    // settle() lets the old one go, so view() below must be the new one, with the external view as
    // its parent.
    desk->plug();
    settle();
    EXPECT_FALSE(inMode()) << "the mode on the console closes at once";
    EXPECT_EQ(controlsAlpha(), 1.0);
    ASSERT_NE(view(), nullptr);
    ASSERT_NE(presenter().externalDisplay().view(), nullptr);
    EXPECT_EQ(view()->parentWidget(), presenter().externalDisplay().view());
    EXPECT_TRUE(view()->isTVStyle());
    EXPECT_EQ(view()->size(), QSize(1280, 720));
    // The active cue carries over to the new view: index 3 is "Cue 4".
    EXPECT_EQ(view()->offset(), 3.0);
    EXPECT_EQ(view()->selectedIndex(), 3);
    EXPECT_EQ(view()->textLabel()->text(), "Cue 4");
    EXPECT_TRUE(presenter().isShown());

    pressCoverFlowButton();
    EXPECT_FALSE(inMode()) << "the toolbar cannot take it back";

    // Safe mode is absolute: on, on again, off returns to full size.
    UserDefaults& settings = UserDefaults::standard();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    settings.setBool(ExternalDisplay::kSafeModeKey, true);
    center.post(NotificationName::TVOutSafeModePrefDidChange);
    // Posted twice with the same setting to show that the size is worked out from the full screen.
    // 1280 × 720 at 0.8 is 1024 × 576. Shrinking the current size again would give about 819 ×
    // 461.
    center.post(NotificationName::TVOutSafeModePrefDidChange);
    EXPECT_EQ(presenter().externalDisplay().view()->size(), QSize(1024, 576));
    settings.setBool(ExternalDisplay::kSafeModeKey, false);
    center.post(NotificationName::TVOutSafeModePrefDidChange);
    EXPECT_EQ(presenter().externalDisplay().view()->size(), QSize(1280, 720));

    // A new cue list rebuilds it.
    controller->show().cueScenes.erase(controller->show().cueScenes.begin(), controller->show().cueScenes.begin() + 3);
    controller->coverFlow().resetCoverFlow();
    settle();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->offset(), 0.0);
    EXPECT_EQ(view()->textLabel()->text(), "Cue 4");

    desk->unplug();
    settle();
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(presenter().externalDisplay().window(), nullptr);
    pressCoverFlowButton();
    EXPECT_TRUE(inMode()) << "the console's own mode is free again";
}

TEST_F(CoverFlowPresenterTest, ANewModeOfTheSecondScreenRefitsItsWindowAndKeepsTheCoverFlow)
{
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
    desk->plug();
    // Kept to compare after the mode change. The same pointer shows that the view was resized in
    // place and not replaced.
    CoverFlowView* shown = view();
    ASSERT_NE(shown, nullptr);
    // The new rectangle starts at x 1024, so the window has to take over the position as well as
    // the size.
    desk->changeMode(QRect(1024, 0, 1920, 1080));
    EXPECT_EQ(presenter().externalDisplay().window()->geometry(), QRect(1024, 0, 1920, 1080));
    EXPECT_EQ(view(), shown);
    EXPECT_EQ(view()->size(), QSize(1920, 1080));

    // In mirroring there is nothing to refit.
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, QStringLiteral("Mirroring"));
    // The screen is already connected, so the changed setting is acted on only when this
    // notification arrives.
    NotificationCenter::defaultCenter().post(NotificationName::VideoOutPrefDidChange);
    // There is no window now, so this mode change must pass without touching one, while the screen
    // still counts as connected.
    desk->changeMode(QRect(1024, 0, 800, 600));
    EXPECT_EQ(presenter().externalDisplay().window(), nullptr);
    EXPECT_TRUE(presenter().externalDisplay().isConnected());
}

TEST_F(CoverFlowPresenterTest, InMirroringTheConsoleDrawsNothingOutsideButStillClosesItsMode)
{
    // No video-out choice is written first, so this runs on the registered defaults, under which a
    // plugged screen gets no window of its own.
    pressCoverFlowButton();
    ASSERT_TRUE(inMode());
    desk->plug();
    settle();
    EXPECT_FALSE(inMode());
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(presenter().externalDisplay().window(), nullptr);

    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);
    NotificationCenter::defaultCenter().post(NotificationName::VideoOutPrefDidChange);
    EXPECT_NE(presenter().externalDisplay().window(), nullptr);
    EXPECT_NE(view(), nullptr);

    // Going to the background removes everything drawn outside.
    controller->screens().coverFlow->tearDownExternalScreen();
    settle();
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(presenter().externalDisplay().window(), nullptr);
}
} // namespace
