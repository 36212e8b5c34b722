/*
 * Launches a console on an example project and checks what the track detail panel does to its
 * surroundings: the channel grid, the track controls, the toolbar, the window title and the stored
 * selection. Tests open a track through a notification, then act by simulated taps, relative
 * steps, model changes or a window resize, and compare the views with the show's own track
 * objects. Tracks are addressed from zero and channels from one, so channel n sits at position n -
 * 1 in a track's list and in the output frame. The selection lives in the shared user defaults,
 * which is why the fixture resets console state before each launch.
 */
#include "patch/TrackDetailPresenter.h"

#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "engine/OutputState.h"
#include "engine/TrackDMXConverter.h"
#include "mixer/OutputItemViewSubController.h"
#include "patch/PatchScreens.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/SegmentedControl.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/MasterViewController.h"
#include "shell/ShellScreens.h"
#include "show/FirstRunInstaller.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/QTXFader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
// The example project with a colour changer in RGB and in CMY and two XY tracks in a group.
class TrackDetailPresenterTest : public ::testing::Test {
protected:
    // Declared first, so it is in place before the controller and the console exist and is
    // destroyed after them.
    InstantAnimations instantAnimations_;

    // The order matters: old state is cleared before anything can read it, the console is attached
    // before the launch call, and the project is loaded last, when the console is there to receive
    // it.
    TrackDetailPresenterTest()
    {
        resetConsoleState();
        console = std::make_unique<Console>();
        console->attach(controller);
        controller.lifecycle().didFinishLaunching();
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
            FirstRunInstaller::projectsFolder() + QStringLiteral("/Colour and Movers.ostrella"));
    }
    // The console goes before any member is destroyed, while the controller it was attached to is
    // still alive.
    ~TrackDetailPresenterTest() override { console.reset(); }

    TrackDetailPresenter& detail() { return *console->patch().trackDetail.get(); }
    OutputItemViewSubController* trackControls() { return console->shell().trackDetailControls(); }
    TrackPtr track(int index) { return controller.show().trackObjectAtIndex(index); }
    ResizeableGridView* grid() { return detail().channelsViewController()->gridView(); }
    SegmentedControl* arrows() { return console->window().masterToolbar()->trackArrowsSegmentedControl(); }
    void open(int index)
    {
        NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, track(index));
    }
    static int storedIndex()
    {
        return UserDefaults::standard().integerForKey(SettingsKey::TrackDetailSelectedTrackIndex);
    }
    static bool storedShown() { return UserDefaults::standard().boolForKey(SettingsKey::ShowTrackDetailView); }
    // Takes a channel number counted from one and asks the grid's current geometry for its box, so
    // a tap still lands after the grid has scrolled or changed its columns. Touch down and touch
    // up share one point, which makes it a tap and not a drag.
    void tapChannel(int channel)
    {
        const QPointF centre = QRectF(grid()->gridGeometry().boxForChannel(channel)).center();
        grid()->touchesBegan({Touch::at(grid(), centre)});
        grid()->touchesEnded({Touch::at(grid(), centre)});
    }
    void rotateTo(QSize size) { console->window().window()->setFrame(QRect(QPoint(0, 0), size)); }

    ManualScreenTime time;
    OstrellaAppDelegate controller;
    std::unique_ptr<Console> console;
};

TEST_F(TrackDetailPresenterTest, OpensOnEachFixtureTypeOfTheProject)
{
    // Neither the caption nor the layout number identifies a row alone. Tracks 1 and 2 share
    // caption and layout and differ only in colour mode, while tracks 3 and 4 share the caption
    // but use layouts 4 and 5.
    const struct {
        int index;
        const char* caption;
        int layout;
        int colorMode;
    } cases[] = {
        {0, "Custom Layout", 1, 0},
        {1, "Color Changer", 2, 0},
        {2, "Color Changer", 2, 1},
        {3, "XY Control", 4, 0},
        {4, "XY Control", 5, 0},
    };
    // The panel is not closed between rows, so from the second row on this also covers switching
    // the track of a panel that is already open.
    for (const auto& c : cases) {
        open(c.index);
        const TrackPtr shown = track(c.index);
        TrackInfoDetailView* panel = detail().trackInfoView();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(detail().isShowing());
        EXPECT_EQ(panel->layoutTypeLabel()->text(), c.caption);
        EXPECT_EQ(panel->layoutTypeLabelPortrait()->text(), c.caption);
        EXPECT_EQ(panel->selectedFixtureLabel()->text(), shown->fixtureName().value_or(QString()));
        // channels() returns a pointer, so equality means the grid works on the track's own list
        // and not on a copy with the same contents.
        EXPECT_EQ(grid()->content(), shown->channels());
        EXPECT_EQ(grid()->channelLayoutType(), c.layout);
        EXPECT_EQ(grid()->colorModeType(), c.colorMode);
        EXPECT_EQ(trackControls()->representedItem(), shown);
        EXPECT_EQ(console->window().hosts().screen.trackTitle(), shown->name());
        EXPECT_EQ(storedIndex(), c.index);
        EXPECT_TRUE(storedShown());
        // Segment 0 steps back and segment 1 steps forward. With tracks 0 to 4, the first is off
        // at index 0 and the second at index 4, so a step cannot start towards a missing
        // neighbour.
        EXPECT_EQ(arrows()->isEnabledForSegment(0), c.index > 0);
        EXPECT_EQ(arrows()->isEnabledForSegment(1), c.index < 4);
    }
    EXPECT_EQ(detail().trackInfoView()->view()->frame(), QRect(0, 44, 1024, 724))
        << "the panel took the controls' place";
    // The master controls are moved aside by one full window width and stay in place as a view;
    // they are not removed.
    EXPECT_EQ(console->window().controlsMasterView().masterControlView()->frame().x(), -1024);
    EXPECT_EQ(console->window().masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::TrackDetail);
    EXPECT_DOUBLE_EQ(console->window().masterToolbar()->masterSegmentedControl()->alpha(), 0.0);
    EXPECT_DOUBLE_EQ(console->window().masterToolbar()->trackTitleButton()->alpha(), 1.0);
}

TEST_F(TrackDetailPresenterTest, GridTapsRetypeTheTrackAndStepsKeepThePage)
{
    open(1); // Wash Left: RGB on 10 to 12
    const TrackPtr wash = track(1);
    // Channel 9 lies just outside the track's 10 to 12 and has no type yet, so one tap gives it
    // the first type of the RGB cycle.
    tapChannel(9);
    EXPECT_EQ((*wash->channels())[8]->type(), KVDMXChannel::Red);
    tapChannel(12);
    EXPECT_EQ((*wash->channels())[11]->type(), KVDMXChannel::Alpha) << "blue steps to alpha";
    // Moves the grid to a later page. The steps below must keep this start channel although each
    // of them swaps the grid's content.
    grid()->setStartChannel(13);

    // The argument is an offset from the current track, not an index: 1 + 1 gives track 2, and the
    // stored index follows.
    detail().skipToTrack(1); // Wash Right: CMY
    EXPECT_EQ(grid()->content(), track(2)->channels());
    EXPECT_EQ(grid()->startChannel(), 13);
    EXPECT_EQ(storedIndex(), 2);
    // The same first tap on an untyped channel gives cyan here, because the cycle is chosen by the
    // colour mode of the track now shown.
    tapChannel(16);
    EXPECT_EQ((*track(2)->channels())[15]->type(), KVDMXChannel::Cyan);

    detail().skipToTrack(-1);
    detail().skipToTrack(-1); // the dimmer: a custom layout
    EXPECT_EQ(detail().trackInfoView()->layoutTypeLabel()->text(), "Custom Layout");
    EXPECT_FALSE(arrows()->isEnabledForSegment(0));
    tapChannel(20);
    EXPECT_EQ((*track(0)->channels())[19]->type(), KVDMXChannel::Power);
}

// A free channel tapped through the whole cycle of each track's fixture type: after every tap
// the channel has the cycle's next type and, in the track's frame, the byte of the track's own
// channel of that type (the level, a colour component or a position); a constant sends its
// value and a channel stepped back to none sends nothing.
TEST_F(TrackDetailPresenterTest, GridCyclesEveryFixtureTypeIntoTheFrame)
{
    using T = KVDMXChannel;
    constexpr int kFreeChannel = 100;
    // Each cycle lists the types in tap order, starting from the one after None and ending on
    // None, so a full pass leaves the channel as it was found.
    const struct {
        int index;
        std::vector<int> cycle;
    } cases[] = {
        {0, {T::Power, T::ReversePower, T::ConstantValue, T::None}},
        {1, {T::Red, T::Green, T::Blue, T::Alpha, T::ConstantValue, T::None}},
        {2, {T::Cyan, T::Magenta, T::Yellow, T::Alpha, T::ConstantValue, T::None}},
        {3, {T::X, T::Y, T::ConstantValue, T::None}},
        {4, {T::X, T::XFine, T::Y, T::YFine, T::ConstantValue, T::None}},
    };
    for (const auto& c : cases) {
        open(c.index);
        const TrackPtr shown = track(c.index);
        // A level other than zero lets a copied power byte be told apart from a byte that was
        // never written.
        shown->setPower(180.0f);
        KVDMXChannel& tapped = *(*shown->channels())[kFreeChannel - 1];
        // The expected cycle only holds when it starts from None, so a project that already uses
        // this channel stops the test here.
        ASSERT_EQ(tapped.type(), T::None) << c.index;
        // Set while the channel is still None. The value must survive the taps in between and show
        // up in the frame only once the type becomes ConstantValue.
        tapped.setValue(42);
        OutputState state;
        OutputSettings settings;
        TrackDMXConverter converter(state, settings);
        for (int type : c.cycle) {
            tapChannel(kFreeChannel);
            EXPECT_EQ(tapped.type(), type) << c.index;
            // Zeroed for every tap, so a byte left by the previous type cannot satisfy the check,
            // and None can be recognised by its 0.
            DmxFrame frame{};
            converter.buildDMXData(frame, *shown, true);
            // After the tap the free channel has this type as well, so it is excluded by address;
            // otherwise its byte could be compared with itself.
            const auto own = std::find_if(shown->channels()->begin(), shown->channels()->end(),
                [&](const auto& record) { return record.get() != &tapped && record->type() == type; });
            // Stays empty when the track has no other channel of this type. There is then nothing
            // to compare with, and only the type check above applies.
            std::optional<int> expected;
            if (type == T::ConstantValue)
                expected = 42;
            else if (type == T::None)
                expected = 0;
            else if (own != shown->channels()->end())
                expected = frame[size_t((*own)->channel().value_or(1) - 1)];
            if (expected) {
                EXPECT_EQ(frame[kFreeChannel - 1], *expected) << c.index << " type " << type;
            }
        }
        EXPECT_EQ(shown->channelEnd(), QTXOstrellaOutTrack::derivedChannelEnd(shown->channels().get()))
            << "the range was recounted after every tap";
    }
}

TEST_F(TrackDetailPresenterTest, RefreshFollowsTheTrackTypeAndUnknownTypesKeepTheCaptions)
{
    open(3);
    const TrackPtr spot = track(3);
    // The type is changed on the model and the notification makes the panel read it again, without
    // the track being reopened. The layout goes from 4 to 5 while the caption would be the same
    // for both.
    spot->setFixtureType(QTXOstrellaOutTrack::XY16Bit);
    NotificationCenter::defaultCenter().post(NotificationName::TrackDetailsViewNeedReresh);
    EXPECT_EQ(grid()->channelLayoutType(), 5);
    spot->setFixtureType(QTXOstrellaOutTrack::ColorChanger);
    NotificationCenter::defaultCenter().post(NotificationName::TrackDetailsViewNeedReresh);
    EXPECT_EQ(detail().trackInfoView()->layoutTypeLabel()->text(), "Color Changer");
    EXPECT_TRUE(trackControls()->smSlider());
    // This value has no caption of its own: the label keeps the text of the previous type, while
    // the grid takes the number over as its layout.
    spot->setFixtureType(3);
    NotificationCenter::defaultCenter().post(NotificationName::TrackDetailsViewNeedReresh);
    EXPECT_EQ(detail().trackInfoView()->layoutTypeLabel()->text(), "Color Changer");
    EXPECT_EQ(grid()->channelLayoutType(), 3);
}

TEST_F(TrackDetailPresenterTest, TitleNamesTheEditableCue)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(QStringLiteral("Cue 2"));
    cue->setIsLocked(true);
    // The cue has to be in place before the track is opened, since opening builds the title and
    // passes the cue's lock on to the controls.
    controller.show().lastSelectedEditableCue = cue;
    open(0);
    EXPECT_EQ(console->window().hosts().screen.trackTitle(), "Stage Dimmer (Cue 2)");
    EXPECT_TRUE(trackControls()->isLocked());
}

TEST_F(TrackDetailPresenterTest, LearnModeMarksTheTitleAndDimsTheChannels)
{
    // Switched on before opening, because the title, the toolbar and the dimming are all checked
    // straight after the panel appears. The flag is cleared again at the end, before the fixture
    // is torn down.
    controller.midi().learn().state().inMIDILearnMode = true;
    open(1);
    EXPECT_EQ(console->window().hosts().screen.trackTitle(), "Wash Left (MIDI Learn)");
    EXPECT_NE(console->window().masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::TrackDetail)
        << "the learn toolbar stays";
    View* right = detail().trackInfoView()->rightView();
    EXPECT_DOUBLE_EQ(right->alpha(), TrackDetailPresenter::kLearnDimmedAlpha);
    // Dimming alone would still let touches through, so the channel side must refuse input too,
    // while the track controls switch to learning.
    EXPECT_FALSE(right->isUserInteractionEnabled());
    EXPECT_TRUE(trackControls()->isInLearnInputControlMode());
    controller.midi().learn().state().inMIDILearnMode = false;
}

TEST_F(TrackDetailPresenterTest, LeavingForgetsThePanelAndTheStoredTrack)
{
    open(2);
    console->window().hosts().screen.showMasterView();
    EXPECT_FALSE(detail().isShowing());
    // The accessor returns null once the panel is closed, so callers have to test it before use.
    EXPECT_FALSE(detail().trackInfoView());
    EXPECT_FALSE(console->window().masterViewController().trackDetailVC());
    EXPECT_EQ(console->window().controlsMasterView().masterControlView()->frame().x(), 0);
    EXPECT_EQ(console->window().masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::Master);
    EXPECT_DOUBLE_EQ(console->window().masterToolbar()->masterSegmentedControl()->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(console->window().masterToolbar()->trackTitleButton()->alpha(), 0.0);
    // -1 is the stored value for no track. Leaving writes it together with the cleared flag, so a
    // later reopen finds nothing to show.
    EXPECT_EQ(storedIndex(), -1);
    EXPECT_FALSE(storedShown());

    // The stored track reopens the panel only while it exists.
    for (int index : {5, -1}) {
        // The flag is forced on in each pass so that the index alone decides. 5 is one past the
        // last track and -1 is the value left by closing; neither may open a panel.
        UserDefaults::standard().setBool(SettingsKey::ShowTrackDetailView, true);
        UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, index);
        controller.reopenTrackDetail();
        EXPECT_FALSE(detail().isShowing()) << index;
    }
    UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, 4);
    controller.reopenTrackDetail();
    EXPECT_TRUE(detail().isShowing());
    EXPECT_EQ(trackControls()->representedItem(), track(4));
}

TEST_F(TrackDetailPresenterTest, AReloadedRootViewGetsAFreshPanelOnTheStoredTrack)
{
    // Both pointers are taken before the reload and used after it, so the test relies on the
    // reload refilling these views and not replacing them.
    View* root = console->window().masterViewController().view();
    View* controls = console->window().controlsMasterView().masterControlView();
    open(3);
    const TrackInfoDetailView* before = detail().trackInfoView();
    NotificationCenter::defaultCenter().post(NotificationName::ReloadMasterView);
    // Stops the test if no panel came back, as the lines below dereference it.
    ASSERT_TRUE(detail().isShowing());
    EXPECT_NE(detail().trackInfoView(), before);
    EXPECT_EQ(trackControls()->representedItem(), track(3));
    EXPECT_EQ(detail().trackInfoView()->view()->frame(), QRect(0, 44, 1024, 724));
    // Same size as the panel, shifted left by the window width of 1024. The height is what remains
    // under the top 44: 768 - 44 = 724.
    EXPECT_EQ(controls->frame(), QRect(-1024, 44, 1024, 724));
    EXPECT_EQ(root->children().last(), console->window().masterToolbar()) << "the toolbar ends on top";
    EXPECT_EQ(console->window().busyView()->geometry(), QRect(464, 336, 96, 96));

    // A stored track that is gone leaves the panel closed.
    UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, 9);
    NotificationCenter::defaultCenter().post(NotificationName::ReloadMasterView);
    EXPECT_FALSE(detail().isShowing());
    EXPECT_EQ(controls->frame(), QRect(0, 44, 1024, 724));
}

TEST_F(TrackDetailPresenterTest, RotationLaysThePanelOutForTheOrientation)
{
    open(1);
    rotateTo(QSize(768, 1024));
    // Fetched after the first rotation and used again after the second, so a rotation has to lay
    // out the existing panel and not build another.
    TrackInfoDetailView* panel = detail().trackInfoView();
    EXPECT_EQ(grid()->numberOfColumns(), 8);
    // 8 columns by 14 rows make 112 boxes in portrait; turning back to landscape widens the grid
    // to 12 columns.
    EXPECT_EQ(grid()->numberOfRows(), 14);
    EXPECT_EQ(grid()->frame(), QRect(42, 88, 482, 782));
    EXPECT_TRUE(panel->channelsHeaderPortaitView()->isVisibleTo(panel->view()));
    EXPECT_FALSE(panel->channelsHeaderView()->isVisibleTo(panel->view()));
    EXPECT_EQ(panel->channelsControlsView()->y(), panel->view()->height() - 72);
    // Unlike leaving the panel, rotating must not reset the stored selection.
    EXPECT_EQ(storedIndex(), 1);
    EXPECT_TRUE(storedShown());

    rotateTo(QSize(1024, 768));
    EXPECT_EQ(grid()->numberOfColumns(), 12);
    EXPECT_EQ(grid()->frame(), QRect(54, 88, 720, 542));
    EXPECT_EQ(panel->channelsControlsView()->y(), panel->view()->height() - 60);
}

TEST_F(TrackDetailPresenterTest, BlackedOutTrackShowsFadedControlsThatStillMove)
{
    // Set before opening, so the controls have to pick the state up from the track while they are
    // being built.
    track(0)->setIsBlackout(true);
    open(0);
    OutputItemViewSubController* item = trackControls();
    QTXFader* fader = item->slider();
    ASSERT_TRUE(fader);
    EXPECT_DOUBLE_EQ(fader->alpha(), OutputItemViewSubController::kFadedFaderAlpha);
    EXPECT_DOUBLE_EQ(item->valueLabelSmallImage()->alpha(), OutputItemViewSubController::kBlackoutAlpha);
    EXPECT_TRUE(item->boButton()->isSelected());
    fader->setValue(40.0f);
    // The handler is called directly with the fader as its sender. The new level of 40 reaches the
    // track even though it is blacked out: the faded look does not block editing.
    item->changePower(fader);
    EXPECT_EQ(track(0)->power(), 40.0f);
}
} // namespace
