/*
 * Drives a complete console window through resizes, notifications, key events and alerts, then
 * checks the geometry and state that result. Rotation is not requested directly: a test resizes
 * the window, the orientation follows from its proportions, and the rotation steps go to a screen
 * set on the root controller. Tests that need show data, alerts or the output switch call the
 * static OstrellaAppDelegate::initialize, create a controller and attach a console to it. That
 * console has to be destroyed before the controller, because the window unregisters its screens
 * from the controller on the way out.
 */
#include "shell/MainWindow.h"

#include "InstantAnimations.h"
#include "MixerViewTestAccess.h"
#include "PostRecorder.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/FocusControlView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/SegmentedControl.h"
#include "remote/RemoteControlEvent.h"
#include "remote/RemoteNotifications.h"
#include "screens/LockedCueAlert.h"
#include "shell/Console.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/MasterViewController.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "widgets/QTXFader.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {
using O = InterfaceOrientation;

// Stands in for a screen set on the root controller and logs which rotation callbacks reach it, in
// order. Orientations and durations are dropped, so a test can compare the whole sequence with one
// vector.
class RecordingScreen : public RotatingScreen {
public:
    void willRotateToInterfaceOrientation(O, double) override { steps.push_back("will"); }
    void willAnimateRotationToInterfaceOrientation(O, double) override { steps.push_back("animate"); }
    void didRotateFromInterfaceOrientation(O) override { steps.push_back("did"); }
    std::vector<std::string> steps;
};

class MainWindowTest : public ::testing::Test {
protected:
    // Declared before the console, so it is constructed first and destroyed last, and covers the
    // console's whole life.
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        // The standard defaults are shared between tests. The media key test, for one, leaves
        // kUseiPodControlsKey set to true, while its own first check needs the key unset.
        for (QLatin1String key : {MasterControlViewController::kLeftControlPaneVisibleKey,
                 MasterControlViewController::kBottomControlPaneVisibleKey,
                 MasterControlViewController::kCuesViewMaximizedKey, MasterViewController::kUseiPodControlsKey})
            UserDefaults::standard().removeObjectForKey(key);
    }

    // Only the proportions matter for the orientation: 768 by 1024 turns to portrait, 1024 by 768
    // back to landscape. The origin stays at zero.
    void rotateTo(QSize size) { console->window().window()->setFrame(QRect(QPoint(0, 0), size)); }

    std::unique_ptr<Console> console = std::make_unique<Console>();
    MasterControlView* controls() { return console->window().controlsMasterView().masterControlView(); }
};

TEST_F(MainWindowTest, LandscapeWindowAtLaunch)
{
    EXPECT_EQ(console->window().window()->size(), QSize(1024, 768));
    EXPECT_EQ(StatusBar::orientation(), O::LandscapeRight);
    // The toolbar takes the top 44 of 768, which leaves 724 for the controls. The cue pane is
    // hidden, so the centre pane gets that full height, and the mixer stops 18 short of it at 706.
    EXPECT_EQ(console->window().masterToolbar()->geometry(), QRect(0, 0, 1024, 44));
    EXPECT_EQ(controls()->geometry(), QRect(0, 44, 1024, 724));
    EXPECT_EQ(console->window().masterToolbar()->parentWidget(), console->window().masterViewController().view());
    // Qt stacks sibling widgets in child order, so index 0 is the bottom of the stack.
    EXPECT_EQ(console->window().masterViewController().view()->children().indexOf(controls()), 0)
        << "the controls sit behind the toolbar";
    EXPECT_EQ(controls()->centerView()->frame(), QRect(0, 0, 1024, 724));
    EXPECT_EQ(console->window().mixerView()->geometry(), QRect(0, 0, 1024, 706));
    EXPECT_EQ(MixerViewTestAccess(*console->window().mixerView()).numberOfVisibleTracks(), 8);
    EXPECT_EQ(console->window().controlsMasterView().title(), "Ostrella iPad");
}

TEST_F(MainWindowTest, TallerThanWideLaysOutInPortrait)
{
    // Both recorders have to exist before the resize, since they can only count posts made while
    // they are listening.
    PostRecorder willRotate(NotificationName::WillRotateUIAnimated);
    PostRecorder didRotate(NotificationName::MainWindowDidRotate);
    rotateTo(QSize(768, 1024));
    EXPECT_EQ(StatusBar::orientation(), O::Portrait);
    EXPECT_EQ(controls()->geometry(), QRect(0, 44, 768, 980));
    // The controls are 1024 - 44 = 980 high and the portrait cue pane is 340, so its top lies at
    // 980 - 340 = 640. No flag was set to show it.
    EXPECT_EQ(controls()->bottomView()->frame(), QRect(0, 640, 768, 340)) << "portrait always shows the cue pane";
    EXPECT_EQ(MixerViewTestAccess(*console->window().mixerView()).numberOfVisibleTracks(), 6);
    // An ASSERT, because the next check reads posts[0] and would index an empty vector if nothing
    // had been posted.
    ASSERT_EQ(willRotate.posts.size(), 1u);
    EXPECT_EQ(*willRotate.posts[0].objectAs<float>(), float(MasterViewController::kRotationDuration));
    EXPECT_EQ(didRotate.posts.size(), 1u);

    // A resize that stays taller than wide must not announce another rotation, so the count
    // remains at one.
    rotateTo(QSize(700, 1000));
    EXPECT_EQ(willRotate.posts.size(), 1u) << "still portrait: no rotation";
    rotateTo(QSize(1024, 768));
    // Accepts either landscape side; the test only needs the window to have turned back and the
    // mixer to have regained its eight columns.
    EXPECT_TRUE(isLandscape(StatusBar::orientation()));
    EXPECT_EQ(MixerViewTestAccess(*console->window().mixerView()).numberOfVisibleTracks(), 8);
}

TEST_F(MainWindowTest, TheOutputModeSwitchFitsEachOrientation)
{
    OstrellaAppDelegate::initialize();
    OstrellaAppDelegate controller;
    // The console belongs to the fixture and would outlive the local controller, which is why the
    // test ends by resetting it.
    console->attach(controller);
    const SegmentedControl* selector = console->window().masterToolbar()->masterSegmentedControl();
    const struct {
        QSize window;
        // The switch is centred and split evenly: 324 + 120 / 2 = 384 is half of 768, and 442 +
        // 140 / 2 = 512 is half of 1024. The segments are half the width each, 60 and 70. Portrait
        // comes first because the window starts in landscape, so both resizes really turn it.
        int x, width, segmentWidth;
    } cases[] = {{{768, 1024}, 324, 120, 60}, {{1024, 768}, 442, 140, 70}};
    for (const auto& expected : cases) {
        rotateTo(expected.window);
        EXPECT_EQ(selector->x(), expected.x) << expected.window.width();
        EXPECT_EQ(selector->width(), expected.width);
        EXPECT_EQ(selector->widthForSegment(0), expected.segmentWidth);
        EXPECT_EQ(selector->widthForSegment(1), expected.segmentWidth);
    }
    console.reset(); // before the controller it is attached to
}

TEST_F(MainWindowTest, RotationWaitsWhileRefused)
{
    MasterViewController& root = console->window().masterViewController();
    RecordingScreen coverFlow;
    // A cover flow does not block rotation straight away. It refuses only once the first rotation
    // has ended the first load, so the checks below depend on their order.
    root.setCoverFlowVC(&coverFlow);
    EXPECT_TRUE(root.shouldAutorotateToInterfaceOrientation(O::Portrait)) << "until the first rotation";
    // The window is in landscape here, so this call leaves firstLoad set.
    root.flipFirstLoadFlag();
    EXPECT_TRUE(root.firstLoad()) << "only upright portrait ends the first load early";
    rotateTo(QSize(768, 1024));
    EXPECT_EQ(coverFlow.steps, (std::vector<std::string>{"will", "animate", "did"}));
    EXPECT_FALSE(root.firstLoad());
    EXPECT_FALSE(root.shouldAutorotateToInterfaceOrientation(O::LandscapeLeft));
    // The frame becomes landscape, but the refusal holds and the status bar still reports
    // portrait.
    rotateTo(QSize(1024, 768));
    EXPECT_EQ(StatusBar::orientation(), O::Portrait) << "the cover flow keeps its orientation";
    // Clears the pointer before the local screen goes out of scope, and removes its refusal so
    // that the modes below are tested alone.
    root.setCoverFlowVC(nullptr);

    const struct {
        Topic<NoPayload> on;
        Topic<NoPayload> off;
    } modes[] = {{FocusControlView::kTurnOnAccelerometer, FocusControlView::kTurnOffAccelerometer},
        {MasterViewController::kTurnOnCameraNotification, MasterViewController::kTurnOffCameraNotification}};
    // Each mode must refuse while on and permit again once off. The second check also shows that
    // the first mode leaves nothing behind for the next.
    for (const auto& mode : modes) {
        NotificationCenter::defaultCenter().post(mode.on);
        EXPECT_FALSE(root.shouldAutorotateToInterfaceOrientation(O::LandscapeLeft)) << mode.on.name.data();
        NotificationCenter::defaultCenter().post(mode.off);
        EXPECT_TRUE(root.shouldAutorotateToInterfaceOrientation(O::LandscapeLeft)) << mode.off.name.data();
    }
    root.setAppInActive(true);
    EXPECT_FALSE(root.shouldAutorotateToInterfaceOrientation(O::LandscapeLeft));
    root.setAppInActive(false);
}

TEST_F(MainWindowTest, TrackDetailTakesTheAnimatedStepFromTheControls)
{
    MasterViewController& root = console->window().masterViewController();
    RecordingScreen detail;
    root.setTrackDetailVC(&detail);
    rotateTo(QSize(768, 1024));
    // Unlike the cover flow, the track detail gets no "will" step. It receives "animate" in place
    // of the controls, so the mixer keeps its eight landscape columns in a portrait window.
    EXPECT_EQ(detail.steps, (std::vector<std::string>{"animate", "did"}));
    EXPECT_EQ(MixerViewTestAccess(*console->window().mixerView()).numberOfVisibleTracks(), 8)
        << "the controls did not refit";
    root.setTrackDetailVC(nullptr);
}

TEST_F(MainWindowTest, MediaKeysReachTheConsoleWhileTheSettingIsOn)
{
    MasterViewController& root = console->window().masterViewController();
    // The setting is read when activation is called. With the key unset this call does nothing,
    // and after the key is stored a second call is needed to start receiving.
    root.activateiPodControls();
    EXPECT_FALSE(root.isReceivingRemoteControlEvents());
    UserDefaults::standard().setBool(MasterViewController::kUseiPodControlsKey, true);
    root.activateiPodControls();
    PostRecorder events(NotificationName::iPodRemoteControlReceived);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_MediaNext, Qt::NoModifier);
    // sendEvent delivers synchronously, so the event can live on the stack and the post is already
    // recorded when the next line runs.
    QApplication::sendEvent(console->window().window(), &press);
    ASSERT_EQ(events.posts.size(), 1u);
    EXPECT_EQ(events.posts[0].objectAs<RemoteControlEvent>()->subtype, RemoteControlEvent::kNextTrack);
    // The stored setting is still true here; deactivating stops reception without it.
    root.deactivateiPodControls();
    EXPECT_FALSE(root.isReceivingRemoteControlEvents());
}

TEST_F(MainWindowTest, LockedCueQuestionIsAskedOnceAtATime)
{
    OstrellaAppDelegate::initialize();
    OstrellaAppDelegate controller;
    console->attach(controller);
    {
        FakeAlertPresenter alerts;
        std::vector<int> answers;
        // Goes through the controller's alert screen, as the attached window provides it. The
        // callback only records the button index, and runs when an alert is tapped.
        auto ask = [&](int tag) {
            controller.screens().alerts->present(Alert{"The selected cue is locked", "Do you want to unlock it?",
                "Cancel", {"OK"}, tag, [&](int button) { answers.push_back(button); }});
        };
        // Three requests with the locked cue tag, none answered in between, must leave one alert
        // visible.
        for (int move = 0; move < 3; ++move)
            ask(LockedCueAlert::kTag);
        ASSERT_EQ(alerts.visibleAlerts().size(), 1u);
        // The cancel button has index 0, so the first extra title, "OK", is button 1.
        EXPECT_EQ(alerts.lastAlert()->buttonTitleAtIndex(1), "OK");
        FakeAlertPresenter::tap(alerts.lastAlert(), 1);
        EXPECT_EQ(answers, (std::vector<int>{1}));

        ask(LockedCueAlert::kTag);
        ask(3636);
        ask(3636);
        // One new locked cue question plus two alerts with tag 3636 make three. The answered one
        // is no longer counted, and a repeated tag other than the locked cue's is not merged.
        EXPECT_EQ(alerts.visibleAlerts().size(), 3u)
            << "answered, it may be asked again; other alerts are not held back";
    }
    console.reset(); // before the controller it is attached to
}

TEST_F(MainWindowTest, FaderMovesOnALockedCueAskOnce)
{
    FakeAlertPresenter alerts;
    OstrellaAppDelegate::initialize();
    OstrellaAppDelegate controller;
    const auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setPower(40.0f);
    controller.show().trackItems.push_back(track);
    const auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setIsLocked(true);
    controller.show().lastSelectedEditableCue = cue;
    // Hides the fixture's console of the same name. Being declared after the controller, this
    // local one is destroyed first and needs no explicit reset.
    Console console;
    console.attach(controller);
    console.window().mixerView()->setShowsLockedView(true);

    QTXFader* fader = console.window().mixerView()->detailViews().front()->slider();
    // Three touches at different heights imitate a drag. Without the lock they could change the
    // power from 40, and each could raise its own question.
    for (int y : {10, 20, 30})
        fader->touchesBegan({Touch::at(fader, {20.0, double(y)})});
    EXPECT_EQ(track->power(), 40.0f) << "a locked column writes nothing";
    ASSERT_EQ(alerts.visibleAlerts().size(), 1u);
    EXPECT_EQ(alerts.lastAlert()->tag(), LockedCueAlert::kTag);
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    EXPECT_FALSE(cue->isLocked()) << "OK unlocks the cue";
}

TEST_F(MainWindowTest, AttachShowsTheControllersTracks)
{
    OstrellaAppDelegate::initialize();
    OstrellaAppDelegate controller;
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setName(QStringLiteral("Front"));
    controller.show().trackItems.push_back(track);
    auto console = std::make_unique<Console>();
    console->attach(controller);
    // Compares addresses: the mixer refers to the controller's own track list, not to a copy, so
    // that list must stay alive while the console is attached.
    EXPECT_EQ(MixerViewTestAccess(*console->window().mixerView()).items(), &controller.show().trackItems);
    ASSERT_EQ(console->window().mixerView()->detailViews().size(), 1u);
    EXPECT_EQ(console->window().mixerView()->detailViews().front()->representedItem(), track);
    // Held as a MixerScreen pointer to match the type registered with the controller. After the
    // reset it serves only for comparison and must not be dereferenced.
    const MixerScreen* mixer = console->window().mixerView();
    EXPECT_EQ(controller.screens().mixer, mixer);
    controller.screens().mainWindow->setTrackTitle(QStringLiteral("Back"));
    EXPECT_EQ(console->window().masterToolbar()->trackTitleButton()->currentTitle(), "Back")
        << "the window stands in for the main window screen";
    {
        FakeAlertPresenter alerts;
        controller.screens().alerts->present(Alert{"Title", "Message", "OK", {}, 0, {}});
        EXPECT_EQ(alerts.visibleAlerts().size(), 1u) << "and for the alerts";
    }
    console.reset();
    EXPECT_NE(controller.screens().mixer, mixer) << "the window unregisters when it goes";
}
} // namespace
