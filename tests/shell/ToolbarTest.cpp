/*
 * Clicks, triggers and posted notifications go in at the window, and the tests read the results
 * back from the widgets, the stored settings and the first channel of the last frame sent. A
 * single dimmer at 200 makes the arithmetic plain: full output reads 200, half level 100, blackout
 * 0. Output ticks are run by hand, so a test asks for a frame when it needs one. Message bezels
 * and the popover host are also tested on their own over plain views, the bezels with real
 * durations on a hand-driven clock and the popovers with animations instant. User defaults are
 * shared state that the fixtures write before the console reads them.
 */
#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "RecordingSender.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/ViewController.h"
#include "remote/MIDISourceSelection.h"
#include "shell/AboutOverlayView.h"
#include "shell/Console.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MessageBezels.h"
#include "shell/MixerActionsViewController.h"
#include "shell/StatusPopovers.h"
#include "shell/TabBarStatusView.h"
#include "shell/ToolbarMenus.h"
#include "shell/ViewToggleActionsViewController.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/CustomBackButton.h"
#include "widgets/MessageBezelView.h"
#include "widgets/PopoverHost.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ShowFixtures;
using S = MasterToolbar::ItemSet;

// The main window's toolbar driven by the pointer over a headless controller whose frames go
// to a recording sender.
namespace {
// The controller is fully prepared, with settings, sender and track in place, before the console
// is attached and the window shown, so the widgets come up over a finished show.
class ToolbarTest : public ControllerTest {
protected:
    // Declared ahead of the console, so animations are already instant while the console and its
    // window are built, and stay so until both are destroyed.
    InstantAnimations instantAnimations_;

    ToolbarTest()
    {
        UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
        UserDefaults::standard().setBool(SettingsKey::SendFullUniverse, false);
        controller->engine().senders().setSACNSender(sender);
        // The track's power is the value the frame tests expect in slot 0: 200 at full level, and
        // 200 * 0.5 = 100 with the master level at half.
        const TrackPtr track = dimmer(0);
        (*track->channels())[0]->setType(KVDMXChannel::Power);
        track->setPower(200.0f);
        setTracks({track});
        console.attach(*controller);
        window.show();
        controller->engine().state().outputChanged = true;
    }

    MasterToolbar* bar() { return window.masterToolbar(); }
    // A point left out means the centre. QPoint(0, 0) counts as null too, so a click meant for the
    // very corner would land in the centre; corner clicks must use a point such as (2, 2).
    static void click(QWidget* view, QPoint at = {})
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, at.isNull() ? view->rect().center() : at);
    }
    // Goes through the selector's own segment rectangle, so the click follows the layout and takes
    // the same path as a user's touch.
    void clickSegment(int segment)
    {
        SegmentedControl* selector = bar()->masterSegmentedControl();
        click(selector, selector->rectForSegment(segment).center());
    }
    // The first channel of the frame the next tick sends.
    int channelOneAfterTick()
    {
        // Reads the newest recorded frame, which would be an earlier one if this tick sent
        // nothing. The -1 for no frame at all keeps silence apart from a blacked-out 0.
        controller->engine().updateOutputData();
        return sender->sent().empty() ? -1 : sender->sent().back().frame[0];
    }
    QList<BarButtonItem*> shownItems() { return bar()->items(); }
    bool statusViewInFront()
    {
        // childAt gives the deepest widget at the point, which may be the icon's image view, so a
        // direct child of the status view counts as a hit as well. Any other widget there means an
        // item covers the icon.
        TabBarStatusView* status = bar()->statusButton();
        const QPoint middle = status->geometry().center();
        QWidget* hit = bar()->childAt(middle);
        return hit == status || (hit && hit->parentWidget() == status);
    }

    // The order of these members matters: the sender is built from the clock, and window is a
    // reference into the console, so each must follow what it uses.
    ManualClock clock;
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>(clock);
    Console console;
    MainWindow& window = console.window();
};

TEST_F(ToolbarTest, EachSetHoldsItsItemsInOrderAndTheStatusViewStaysInFront)
{
    // The full set serves as the reference: the other sets are compared with its entries by
    // pointer.
    const QList<BarButtonItem*> master = bar()->itemSet(S::Master);
    ASSERT_EQ(master.size(), 12);
    EXPECT_EQ(master[0]->width(), MasterToolbar::kLeadingSpace);
    EXPECT_EQ(master[1]->customView(), bar()->leftViewButton());
    EXPECT_EQ(master[3], bar()->coverFlowButton());
    EXPECT_EQ(master[6], bar()->addButton());
    EXPECT_EQ(master[8], bar()->editButton());
    EXPECT_EQ(master[10]->customView(), bar()->blackoutButton());
    EXPECT_EQ(master[11]->width(), MasterToolbar::kTrailingSpace);

    const QList<BarButtonItem*> stack = bar()->itemSet(S::Stack);
    // The stack set reuses six of the twelve master items, the same objects and not copies, so a
    // change to one of them shows in both sets.
    const QList<BarButtonItem*> expectedStack{master[0], master[4], master[5], master[9], master[10], master[11]};
    EXPECT_EQ(stack, expectedStack) << "input, master level and BO; no Add, Edit, actions or cover flow";
    const QList<BarButtonItem*> edit = bar()->itemSet(S::Edit);
    ASSERT_EQ(edit.size(), 6);
    EXPECT_EQ(edit[1], master[1]);
    EXPECT_EQ(edit[4], bar()->doneButton());
    EXPECT_EQ(bar()->itemSet(S::TrackDetail).size(), 7);
    // Asking for the set does not build it; showing it does. The loop below shows it once, after
    // which it holds 4 items.
    EXPECT_TRUE(bar()->itemSet(S::MIDILearn).isEmpty()) << "built on first use";

    EXPECT_FALSE(bar()->inputButton()->isEnabled());
    EXPECT_TRUE(bar()->trackDetailActionButton()->isHidden());
    EXPECT_EQ(bar()->trackTitleButton()->alpha(), 0.0);
    // Centred on a width of 1024: 452 + 120 / 2 = 512. The status view ends flush with the right
    // edge, 976 + 48 = 1024.
    EXPECT_EQ(bar()->masterSegmentedControl()->geometry(), QRect(452, 7, 120, 30));
    EXPECT_EQ(bar()->statusButton()->geometry(), QRect(976, 0, 48, 48));
    EXPECT_EQ(bar()->statusButton()->imageView()->geometry(), QRect(8, 11, 23, 23));
    // The width is the bold title's text width, cut to a whole number, plus 30. Sixty wide letters
    // would go far beyond 200, which shows the upper limit.
    EXPECT_EQ(MasterToolbar::backButtonWidth(QStringLiteral("Controls")),
        int(Fonts::textWidth("Controls", Fonts::boldSystem(13))) + 30);
    EXPECT_EQ(MasterToolbar::backButtonWidth(QString(60, 'W')), 200);

    // Swapping sets changes the views in the bar, so the icon's place in front is checked after
    // each swap and not just once.
    for (S set : {S::Stack, S::Edit, S::TrackDetail, S::MIDILearn, S::Master}) {
        bar()->showItemSet(set, true);
        EXPECT_TRUE(statusViewInFront()) << int(set);
    }
    EXPECT_EQ(bar()->itemSet(S::MIDILearn).size(), 4);
    CustomBackButton* learnBack = bar()->trackDetailLearnBackButton();
    bar()->showItemSet(S::MIDILearn, false);
    EXPECT_EQ(bar()->trackDetailLearnBackButton(), learnBack) << "built once";

    int opened = 0;
    // This replaces the delegate that opens the status popover, so the click is counted here and
    // nothing else opens.
    bar()->statusButton()->setDelegate([&opened](TabBarStatusView*) { ++opened; });
    click(bar()->statusButton());
    EXPECT_EQ(opened, 1) << "the status view still takes touches";
}

TEST_F(ToolbarTest, TheSelectorSwitchesTheModeWithItsSetAndTheFrameFollows)
{
    EXPECT_EQ(channelOneAfterTick(), 200);
    clickSegment(1);
    EXPECT_EQ(controller->engine().state().appDataOutputMode, 1);
    EXPECT_EQ(bar()->shownItemSet(), S::Stack);
    EXPECT_EQ(UserDefaults::standard().integerForKey(SettingsKey::SelectedOutputMode), 1);
    // No tick is run here. The last frame read before the switch held 200, so a 0 now shows that
    // the mode change itself sent a frame.
    EXPECT_EQ(sender->sent().back().frame[0], 0) << "stacks mode without a playing stack sends zeros";
    EXPECT_TRUE(controller->screens().mainWindow->segmentedControlAcceptsInteraction())
        << "settled at once with zero durations";

    clickSegment(0);
    EXPECT_EQ(controller->engine().state().appDataOutputMode, 0);
    EXPECT_EQ(bar()->shownItemSet(), S::Master);
    EXPECT_EQ(channelOneAfterTick(), 200);
}

TEST_F(ToolbarTest, BlackoutButtonTogglesTheFrameAndItsLook)
{
    click(bar()->blackoutButton());
    // The stored flag is the opposite of the button's look: output enabled is false while the
    // button shows blackout.
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::MasterOutputEnabled));
    EXPECT_TRUE(bar()->showsBlackout());
    EXPECT_EQ(channelOneAfterTick(), 0);
    click(bar()->blackoutButton());
    EXPECT_FALSE(bar()->showsBlackout());
    EXPECT_EQ(channelOneAfterTick(), 200);
}

TEST_F(ToolbarTest, MasterLevelPopoverSlidesTheLevelIntoTheFrameAndTitle)
{
    click(bar()->masterLevelButton());
    Slider* slider = console.menus().toolbar->masterDMXOutputLevelSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(window.popovers().isPopoverVisible());
    EXPECT_EQ(slider->value(), 1.0f);
    // Moving the slider from code is followed by its signal, sent by hand to stand for the drag;
    // the title, the stored level and the frame are checked after that.
    slider->setValue(0.5f);
    emit slider->valueChanged();
    EXPECT_EQ(bar()->masterLevelButton()->currentTitle(), "50%");
    EXPECT_EQ(UserDefaults::standard().floatForKey(SettingsKey::MasterDMXOutputLevel), 0.5f);
    EXPECT_EQ(channelOneAfterTick(), 100);

    // The level comes in from the controller's side this time, while the popover is still open,
    // and must reach the same slider. After the outside tap the menu's slider pointer has to be
    // null, so later level changes find no dead widget.
    controller->screens().mainWindow->setMasterLevelSliderValue(0.25f);
    EXPECT_EQ(slider->value(), 0.25f) << "remote control moves the open slider";
    // A tap outside closes it and releases the slider.
    QTest::mouseClick(window.mixerView(), Qt::LeftButton, {}, QPoint(500, 400));
    EXPECT_FALSE(window.popovers().isPopoverVisible());
    EXPECT_EQ(console.menus().toolbar->masterDMXOutputLevelSlider(), nullptr);
}

TEST_F(ToolbarTest, EditModeSwapsTheSetsAndLeavingItInStacksModeKeepsTheStackSet)
{
    // Bar button items are not widgets that can be clicked here, so they are triggered directly.
    bar()->editButton()->trigger();
    EXPECT_EQ(bar()->shownItemSet(), S::Edit);
    EXPECT_TRUE(window.mixerView()->isInEditMode());
    bar()->doneButton()->trigger();
    EXPECT_EQ(bar()->shownItemSet(), S::Master);
    EXPECT_FALSE(window.mixerView()->isInEditMode());

    // Edit mode is entered again and then ended by the mode switch, so the end action below
    // arrives with no edit mode left to end. It must leave the stack set alone and not fall back
    // to the master set.
    window.masterEditAction();
    clickSegment(1);
    EXPECT_FALSE(window.mixerView()->isInEditMode()) << "stacks mode leaves edit mode";
    window.masterEndEditAction();
    EXPECT_EQ(bar()->shownItemSet(), S::Stack);
}

// How many slots a signal of an object reaches.
struct Receivers : QObject {
    static int of(const QObject* object, const char* signal)
    {
        // QObject::receivers is protected. Naming it through this subclass is allowed, and the
        // resulting pointer has the type of a QObject member, so it can be called on an object of
        // any QObject class without a cast.
        const auto receivers = &Receivers::receivers;
        return (object->*receivers)(signal);
    }
};

TEST_F(ToolbarTest, EachButtonIsWiredInOnePlace)
{
    GroupToolbar* groupBar = window.groupToolbar();
    // receivers() takes the signal as the string the SIGNAL macro makes. Button views report
    // touchUpInside, bar button items triggered, and the selector valueChanged, so each row names
    // its own signal.
    const char* touch = SIGNAL(touchUpInside());
    const char* trigger = SIGNAL(triggered());
    const struct {
        const char* name;
        const QObject* button;
        const char* signal;
    } buttons[] = {{"master", bar()->masterButton(), touch},
        {"selector", bar()->masterSegmentedControl(), SIGNAL(valueChanged())},
        {"track title", bar()->trackTitleButton(), touch}, {"list", bar()->leftViewButton(), touch},
        {"cues", bar()->bottomViewButton(), touch}, {"cover flow", bar()->coverFlowButton(), trigger},
        {"add", bar()->addButton(), trigger}, {"actions", bar()->actionButton(), touch},
        {"edit", bar()->editButton(), trigger}, {"done", bar()->doneButton(), trigger},
        {"master level", bar()->masterLevelButton(), touch}, {"blackout", bar()->blackoutButton(), touch},
        {"track detail back", bar()->trackDetailBackButton(), touch}, {"input", bar()->inputButton(), touch},
        {"group title", groupBar->groupTitleButton(), touch},
        {"start channel", groupBar->startChannelButton(), trigger}, {"show all", groupBar->showAllButton(), trigger}};
    // Exactly one slot is required: with none the button would be dead, and with two a single
    // touch would act twice, which for a toggle such as blackout cancels itself.
    for (const auto& button : buttons)
        EXPECT_EQ(Receivers::of(button.button, button.signal), 1) << button.name;
    // The status icon tells its one delegate.
    click(bar()->statusButton());
    EXPECT_NE(console.menus().statusPopovers->popover(), nullptr) << "status";
}

TEST_F(ToolbarTest, TheTrackDetailActionButtonFollowsMIDIWhicheverSetIsShown)
{
    auto& center = NotificationCenter::defaultCenter();
    center.post(MIDISourceSelection::deviceConnectedNotification);
    // Two states are told apart: whether MIDI wants the button hidden, and whether the view is
    // hidden right now. The first changes with the notification at once, while the second also
    // depends on the shown set.
    EXPECT_FALSE(bar()->isTrackDetailActionButtonHidden());
    EXPECT_TRUE(bar()->trackDetailActionButton()->isHidden()) << "its set is not shown";
    bar()->showItemSet(S::TrackDetail, false);
    EXPECT_TRUE(bar()->trackDetailActionButton()->isVisible());
    center.post(MIDISourceSelection::deviceDisconnectedNotification);
    EXPECT_TRUE(bar()->trackDetailActionButton()->isHidden());
}

TEST_F(ToolbarTest, NetworkStatusReachesTheIconAndInputButton)
{
    controller->screens().networkStatus->setStatusImage(QString(TabBarStatusView::kStatusOnImage));
    EXPECT_TRUE(bar()->statusButton()->image().sharesPixelsWith(Image::named(TabBarStatusView::kStatusOnImage)));
    controller->screens().networkStatus->setInputButtonEnabled(true);
    EXPECT_TRUE(bar()->inputButton()->isEnabled());
}

TEST_F(ToolbarTest, BusyOverlayShowsItsMessageAndFadesOut)
{
    controller->screens().mainWindow->showBusyMessage(QStringLiteral("Connecting"), true);
    EXPECT_EQ(window.busyView()->alpha(), 1.0);
    EXPECT_EQ(window.busyView()->messageString(), "Connecting");
    // Centred in a 1024 by 768 window: 464 + 48 = 512 and 336 + 48 = 384.
    EXPECT_EQ(window.busyView()->geometry(), QRect(464, 336, 96, 96));
    controller->screens().mainWindow->hideBusyMessage();
    EXPECT_EQ(window.busyView()->alpha(), 0.0);
}

// The stored mode is read as the launch finishes, so it is stored between building and launching.
class ToolbarLaunchTest : public ConsoleTest {
protected:
    ToolbarLaunchTest()
        : ConsoleTest({.project = {},
            .settings = {{SettingsKey::MasterOutputEnabled, false}},
            .animationsInstant = false,
            .windowShown = false,
            .launchedByTheTest = true})
    {
        UserDefaults::standard().setInteger(SettingsKey::SelectedOutputMode, 1);
        launch();
    }
};

TEST_F(ToolbarLaunchTest, AStoredStacksModeShowsItsSetAndSegmentWithoutAModeChange)
{
    EXPECT_EQ(window.masterToolbar()->shownItemSet(), S::Stack);
    EXPECT_EQ(controller.screens().mainWindow->selectedSegmentIndex(), 1);
    // A switch to stacks mode puts up this bezel, and animations are not instant in this fixture,
    // so a missing bezel means the mode was taken over without a switch.
    EXPECT_EQ(window.bezels().stacksMessageView(), nullptr) << "no mode change ran";
    EXPECT_TRUE(window.masterToolbar()->showsBlackout()) << "BO starts red while blacked out";
    // The timer is stopped before the defaults are reset, and the reset keeps the stored stacks
    // mode and blackout out of later tests. The checks above are all EXPECTs, so a failed one
    // still lets this cleanup run.
    controller.stopOutputTimer();
    UserDefaults::resetStandardForTesting();
}

// Durations are real here and time moves only through advance(), so a test can stop in the middle
// of a fade. The bezels hold pointers to both views and are therefore declared last, which
// destroys them first.
class BezelTest : public ::testing::Test {
protected:
    BezelTest() { Animation::setDurationsZero(false); }
    ManualScreenTime time;
    View root{QRect(0, 0, 1024, 724)};
    View window{QRect(0, 0, 1024, 768)};
    MessageBezels bezels{&root, &window};
};

TEST_F(BezelTest, OnlyTheNewestModeBezelStays)
{
    bezels.displayOutputTypeChange(1);
    // The first bezel is still young at 0.2 seconds when the second mode arrives, so the
    // replacement happens before the first could have gone by itself.
    time.advance(0.2);
    bezels.displayOutputTypeChange(0);
    EXPECT_EQ(bezels.stacksMessageView(), nullptr);
    ASSERT_NE(bezels.messageView(), nullptr);
    // Centred in the root view, which is 724 high and not 768: 440 + 72 = 512 and 290 + 72 = 362.
    EXPECT_EQ(bezels.messageView()->geometry(), QRect(440, 290, 144, 144));
    EXPECT_EQ(bezels.messageView()->messageString(), "Controls Active");
    time.advance(0.5);
    EXPECT_EQ(bezels.messageView()->alpha(), 1.0);
    // That makes 1.55 seconds since the bezel was shown: fully visible at 0.5, then a fade of one
    // second with a little to spare.
    time.advance(1.05);
    EXPECT_EQ(bezels.messageView(), nullptr) << "faded out in a second and removed";

    bezels.displayOutputTypeChange(0);
    bezels.displayOutputTypeChange(7);
    EXPECT_EQ(bezels.messageView(), nullptr) << "another mode only removes";
}

TEST_F(BezelTest, TheWiFiWarningHoldsThreeSecondsAtItsPlace)
{
    bezels.showWiFiWarning(QStringLiteral("No Wi-Fi"), QStringLiteral("bezelicon_airport_off.png"));
    MessageBezelView* bezel = bezels.messageView();
    ASSERT_NE(bezel, nullptr);
    // Unlike the mode bezel this one belongs to the window and not to the root view, and it sits
    // at a fixed place off the centre: 88 + 72 = 160, where the window's middle is 512.
    EXPECT_EQ(bezel->parentWidget(), &window);
    EXPECT_EQ(bezel->geometry(), QRect(88, 168, 144, 144));
    // With half a second to appear and three seconds held, the fade runs from 3.5 to 4.5 seconds.
    // The checks fall at 3.4, still held, at 4.0, half faded, and at 4.6, gone. The last one asks
    // for the view again, since the old pointer may no longer be used.
    time.advance(0.5 + 2.9);
    EXPECT_EQ(bezel->alpha(), 1.0) << "held";
    time.advance(0.6);
    EXPECT_GT(bezel->alpha(), 0.0);
    EXPECT_LT(bezel->alpha(), 1.0);
    time.advance(0.6);
    EXPECT_EQ(bezels.messageView(), nullptr);
}

class PopoverHostTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    PopoverHostTest() { window.show(); }
    PopoverController* open(int& closes)
    {
        // The close step keeps a reference to the caller's counter, and the host outlives the test
        // body, so a test must close what it opened before it returns.
        return host.present(std::make_shared<ViewController>(), QSize(200, 100), QRect(10, 10, 20, 20), &window,
            PopoverController::ArrowUp, [&closes] { ++closes; });
    }
    View window{QRect(0, 0, 1024, 768)};
    PopoverHost host;
};

TEST_F(PopoverHostTest, EveryClosePathTidiesOnceAndLeavesNothingBehind)
{
    int userDismissals = 0;
    host.setUserDismissalStep([&userDismissals] { ++userDismissals; });
    // One counter for each way to close: replaced by a new popover, closed by code, tapped
    // outside, and pushed out by a popover the host did not present.
    int first = 0, second = 0, third = 0, fourth = 0;
    open(first);
    open(second);
    EXPECT_EQ(first, 1) << "replaced";
    EXPECT_EQ(PopoverController::visiblePopover(), host.dismissablePopUp());

    host.dismiss(true);
    EXPECT_EQ(second, 1) << "closed by code";
    EXPECT_EQ(host.dismissablePopUp(), nullptr);
    // Closing by code, or by replacing, does not run the user's dismissal step; the outside tap
    // below raises the count to 1.
    EXPECT_EQ(userDismissals, 0);

    open(third);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(900, 700));
    EXPECT_EQ(third, 1) << "a tap outside";
    EXPECT_EQ(userDismissals, 1);
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr);

    open(fourth);
    // This popover is presented without the host, which still has to notice that its own was
    // closed and forget it.
    PopoverController other(std::make_shared<ViewController>());
    other.presentPopoverFromRect(QRect(10, 10, 20, 20), &window, PopoverController::ArrowUp, false);
    EXPECT_EQ(fourth, 1) << "another popover took its place";
    EXPECT_EQ(host.dismissablePopUp(), nullptr);
    // Nothing is open any more, so this call must not run a close step a second time; the sum
    // stays 4.
    host.dismiss(false);
    EXPECT_EQ(first + second + third + fourth, 4) << "each tidied exactly once";
}

TEST_F(PopoverHostTest, AColourChangeMarksTheCueDataDirtyOnceOnClose)
{
    PostRecorder dirty(NotificationName::MarkCueDataDirty);
    int closes = 0;
    open(closes);
    host.dismiss(false);
    EXPECT_TRUE(dirty.posts.empty()) << "no change, no mark";
    open(closes);
    // The mark is set on the host and lasts until the popover closes. Closing posts once and
    // clears it, so the third popover below, closed without a new mark, adds no post.
    host.markColorDataDirty();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(900, 700));
    EXPECT_EQ(dirty.posts.size(), 1u);
    EXPECT_FALSE(host.colorDataDirty());
    open(closes);
    host.dismiss(false);
    EXPECT_EQ(dirty.posts.size(), 1u);
}
} // namespace

namespace {
TEST_F(ToolbarTest, TheGroupToolbarWaitsAboveTheControlsWithItsSet)
{
    GroupToolbar* group = window.groupToolbar();
    // At y = -44 with a height of 44 its lower edge lies exactly on the parent's top edge, so it
    // is present but out of sight.
    EXPECT_EQ(group->geometry(), QRect(0, -44, 1024, 44));
    EXPECT_EQ(group->parentWidget(), window.controlsMasterView().masterControlView());
    ASSERT_EQ(group->groupItems().size(), 6);
    EXPECT_EQ(group->groupItems()[1], group->startChannelButton());
    EXPECT_EQ(group->groupItems()[4], group->showAllButton());
    EXPECT_EQ(group->groupTitleButton()->geometry(), QRect(342, 7, 340, 30));
}

TEST_F(ToolbarTest, TheAboutOverlayClosesOnATouchButNotOnItsVersionLine)
{
    window.showAboutView();
    AboutOverlayView* about = window.aboutView();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->alpha(), 1.0);
    EXPECT_EQ(
        about->versionButton()->currentTitle(), QStringLiteral("v %1 (392)").arg(FirstRunInstaller::current().version));
    click(about->versionButton());
    EXPECT_EQ(window.aboutView(), about) << "the version line keeps it open";
    // A point near the corner stays clear of the version line. The overlay is gone after this
    // click, so the pointer is not used again and the next overlay is fetched from the window.
    click(about->aboutImageView(), QPoint(2, 2));
    EXPECT_EQ(window.aboutView(), nullptr);

    window.showAboutView();
    click(window.aboutView(), QPoint(3, 3));
    EXPECT_EQ(window.aboutView(), nullptr) << "the dimmed area closes it too";
}
} // namespace

namespace {
TEST_F(ToolbarTest, TheActionsMenuFollowsMIDIAndItsClearAsksFirst)
{
    // Set up before the menu is used, so that the confirming alert is caught here and can be
    // answered by the test.
    FakeAlertPresenter alerts;
    click(bar()->actionButton());
    ASSERT_TRUE(window.popovers().isPopoverVisible());
    auto* menu
        = dynamic_cast<MixerActionsViewController*>(window.popovers().dismissablePopUp()->contentViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(window.popovers().dismissablePopUp()->popoverContentSize(), QSize(290, 294));
    EXPECT_EQ(menu->midiLearnButton(), nullptr);

    NotificationCenter::defaultCenter().post(MIDISourceSelection::deviceConnectedNotification);
    // The popover grows by 348 - 294 = 54, the same distance at which the new button sits below
    // the clear cues button.
    EXPECT_EQ(window.popovers().dismissablePopUp()->popoverContentSize(), QSize(290, 348));
    ASSERT_NE(menu->midiLearnButton(), nullptr);
    EXPECT_EQ(menu->midiLearnButton()->frame(), menu->clearCuesButton()->frame().translated(0, 54));
    EXPECT_EQ(menu->midiLearnButton()->alpha(), 1.0);
    NotificationCenter::defaultCenter().post(MIDISourceSelection::deviceDisconnectedNotification);
    EXPECT_EQ(window.popovers().dismissablePopUp()->popoverContentSize(), QSize(290, 294));
    // The first connection creates the button; a disconnection makes it transparent and shrinks
    // the popover but keeps the object, so the menu pointer still gives a button and not null.
    EXPECT_EQ(menu->midiLearnButton()->alpha(), 0.0);

    click(menu->clearTracksButton());
    ASSERT_NE(alerts.lastAlert(), nullptr);
    EXPECT_EQ(alerts.lastAlert()->title(), "Confirm Clear");
    EXPECT_TRUE(window.popovers().isPopoverVisible()) << "the menu stays under its question";
    // Button 1 confirms the question, and the track list is then empty.
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    EXPECT_TRUE(show().trackItems.empty());
}
} // namespace

namespace {
TEST_F(ToolbarTest, TheCuesButtonClosesAnOpenPopoverElseOpensTheCueToggles)
{
    UserDefaults& settings = UserDefaults::standard();
    click(bar()->bottomViewButton());
    ASSERT_TRUE(window.popovers().isPopoverVisible());
    click(bar()->bottomViewButton());
    EXPECT_FALSE(window.popovers().isPopoverVisible()) << "a tap on Cues with its toggles open only closes them";

    // A click on the Cues button outside the level popover only closes it; the next opens the
    // toggles.
    click(bar()->masterLevelButton());
    ASSERT_TRUE(window.popovers().isPopoverVisible());
    click(bar()->bottomViewButton());
    EXPECT_FALSE(window.popovers().isPopoverVisible());
    click(bar()->bottomViewButton());
    auto* toggles
        = dynamic_cast<ViewToggleActionsViewController*>(window.popovers().dismissablePopUp()->contentViewController());
    ASSERT_NE(toggles, nullptr);
    EXPECT_EQ(window.popovers().dismissablePopUp()->popoverContentSize(), QSize(290, 141));
    EXPECT_EQ(toggles->button1()->currentTitle(), "Show Cues");
    EXPECT_EQ(toggles->button2()->currentTitle(), "Maximize Cues View");
    click(toggles->button1());
    EXPECT_FALSE(window.popovers().isPopoverVisible());
    EXPECT_TRUE(settings.boolForKey(MasterControlViewController::kBottomControlPaneVisibleKey));

    // The menu closed with the last choice, so it is opened and looked up again. Its titles are
    // made from the current state, and the first now offers to hide the cues.
    click(bar()->bottomViewButton());
    toggles
        = dynamic_cast<ViewToggleActionsViewController*>(window.popovers().dismissablePopUp()->contentViewController());
    EXPECT_EQ(toggles->button1()->currentTitle(), "Hide Cues");
    click(toggles->button2());
    EXPECT_TRUE(settings.boolForKey(MasterControlViewController::kCuesViewMaximizedKey));
    // Maximizing takes the mixer view out of the widget tree without destroying it. Toggling back
    // must put the same view into the centre view again, which the last check proves.
    EXPECT_EQ(window.mixerView()->parentWidget(), nullptr) << "the cue pages fill the window";
    window.maximizeCuesViewToggle();
    EXPECT_FALSE(settings.boolForKey(MasterControlViewController::kCuesViewMaximizedKey));
    EXPECT_EQ(window.mixerView()->parentWidget(), window.controlsMasterView().masterControlView()->centerView());
}
} // namespace
