/*
 * Posts application notifications and resizes the window of a launched console, then reads back
 * the geometry, stacking order and stored settings of the track detail panel. Opening a track by
 * index also records that index in the user defaults. A root view reload rebuilds the panel from
 * that record, whereas a rotation lays the panel out again and leaves the record alone. Because a
 * reload replaces the panel, it has to be fetched again through detail() afterwards.
 */
#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/OutputItemViewSubController.h"
#include "patch/PatchAssembly.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/MasterViewController.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/BusyLoadingView.h"

#include <gtest/gtest.h>

namespace {
// The example project with a colour changer in RGB and in CMY and two XY tracks in a group.
// The track detail panel in the real window: the root view refilled and the window rotated.
class TrackDetailConsoleTest : public StillScreenTime, public ConsoleTest {
protected:
    TrackDetailConsoleTest()
        : ConsoleTest({.project = ExampleProject::ColourAndMovers})
    {
    }

    TrackDetailPresenter& detail() { return *console.patch().trackDetail.get(); }
    OutputItemViewSubController* trackControls() { return console.joins().trackDetailControls(); }
    TrackPtr track(int index) { return controller.show().trackObjectAtIndex(index); }
    ResizeableGridView* grid() { return detail().channelsViewController()->gridView(); }
    // The index counts from zero. The track itself travels with the notification, so nothing here
    // calls the presenter directly.
    void open(int index)
    {
        NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, track(index));
    }
    static int storedIndex()
    {
        return UserDefaults::standard().integerForKey(SettingsKey::TrackDetailSelectedTrackIndex);
    }
    static bool storedShown() { return UserDefaults::standard().boolForKey(SettingsKey::ShowTrackDetailView); }
    // Only the window's size expresses the orientation: 768 by 1024 is portrait, 1024 by 768 is
    // landscape.
    void rotateTo(QSize size) { console.window().window()->setFrame(QRect(QPoint(0, 0), size)); }
};

TEST_F(TrackDetailConsoleTest, AReloadedRootViewGetsAFreshPanelOnTheStoredTrack)
{
    View* root = console.window().masterViewController().view();
    View* controls = console.window().controlsMasterView().masterControlView();
    open(3);
    // Kept only for an address comparison after the reload and not dereferenced there.
    const TrackInfoDetailView* before = detail().trackInfoView();
    NotificationCenter::defaultCenter().post(NotificationName::ReloadMasterView);
    ASSERT_TRUE(detail().isShowing());
    EXPECT_NE(detail().trackInfoView(), before);
    EXPECT_EQ(trackControls()->representedItem(), track(3));
    EXPECT_EQ(detail().trackInfoView()->view()->frame(), QRect(0, 44, 1024, 724));
    EXPECT_EQ(controls->frame(), QRect(-1024, 44, 1024, 724));
    EXPECT_EQ(root->children().last(), console.window().masterToolbar()) << "the toolbar ends on top";
    // Centred in the 1024 by 768 window: (1024 - 96) / 2 = 464 and (768 - 96) / 2 = 336.
    EXPECT_EQ(console.window().busyView()->geometry(), QRect(464, 336, 96, 96));

    // A stored track that is gone leaves the panel closed.
    UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, 9);
    // The panel is still open on track 3 here, so its closing shows that the reload goes by the
    // stored index and not by the track on screen.
    NotificationCenter::defaultCenter().post(NotificationName::ReloadMasterView);
    EXPECT_FALSE(detail().isShowing());
    EXPECT_EQ(controls->frame(), QRect(0, 44, 1024, 724));
}

TEST_F(TrackDetailConsoleTest, RotationLaysThePanelOutForTheOrientation)
{
    open(1);
    rotateTo(QSize(768, 1024));
    TrackInfoDetailView* panel = detail().trackInfoView();
    EXPECT_EQ(grid()->numberOfColumns(), 8);
    EXPECT_EQ(grid()->numberOfRows(), 14);
    EXPECT_EQ(grid()->frame(), QRect(42, 88, 482, 782));
    EXPECT_TRUE(panel->channelsHeaderPortaitView()->isVisibleTo(panel->view()));
    EXPECT_FALSE(panel->channelsHeaderView()->isVisibleTo(panel->view()));
    // The controls strip is placed from the panel's bottom edge, 72 up in portrait and 60 in
    // landscape.
    EXPECT_EQ(panel->channelsControlsView()->y(), panel->view()->height() - 72);
    EXPECT_EQ(storedIndex(), 1);
    EXPECT_TRUE(storedShown());

    rotateTo(QSize(1024, 768));
    EXPECT_EQ(grid()->numberOfColumns(), 12);
    EXPECT_EQ(grid()->frame(), QRect(54, 88, 720, 542));
    EXPECT_EQ(panel->channelsControlsView()->y(), panel->view()->height() - 60);
}
} // namespace
