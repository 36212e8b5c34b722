#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "MixerViewTestAccess.h"
#include "core/OstrellaAppDelegate.h"
#include "engine/OutputState.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/ViewController.h"
#include "shell/Console.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/RenamePopover.h"
#include "shell/ToolbarMenus.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"
#include "widgets/PopUpTextFieldViewController.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXScrollView.h"

#include <gtest/gtest.h>

namespace {
// The example project: a dimmer, two colour changers and the group "Movers" of two XY tracks.
// The track list in the real window: the window's own buttons and toggles reaching it (the
// toolbar's Edit and Done, the cue pages maximised, the add sheet the window presents).
class TrackListConsoleTest : public CaughtAlerts, public ConsoleTest {
protected:
    TrackListConsoleTest()
        : ConsoleTest({.project = ExampleProject::ColourAndMovers})
    {
    }

    TrackListPresenter& list() { return *console.mixer().trackList.get(); }
};

// "Movers" holds the fourth and fifth tracks: the mixer is left at the fourth's column.
TEST_F(TrackListConsoleTest, MaximisingTheCuePagesLeavesTheOpenGroupAtItsFirstTrack)
{
    list().showListView();
    const int hiddenToolbarY = console.window().groupToolbar()->y();
    ConsoleSteps::tap(list().tracksTableView()->cellForRow(3));
    ASSERT_TRUE(list().showsGroupInMixer());

    console.window().maximizeCuesViewToggle();
    EXPECT_FALSE(controller.state().selection.currentSelectedGroup);
    EXPECT_FALSE(list().showsGroupInMixer());
    EXPECT_EQ(MixerViewTestAccess(*console.window().mixerView()).contentView()->contentOffset().x(),
        3 * MixerDetailView::kWidth);
    EXPECT_EQ(console.window().groupToolbar()->y(), hiddenToolbarY) << "slid out without animation";
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 1u);
    console.window().maximizeCuesViewToggle();
}
// A group's screen goes into edit mode from its Edit segment or the toolbar's Edit: its
// tracks show their delete buttons, Done replaces the segments and "All" waits. Done, on the
// list or on the toolbar, gives the segments back.
TEST_F(TrackListConsoleTest, AGroupsScreenEntersAndLeavesEditModeWithTheToolbar)
{
    list().showListView();
    ConsoleSteps::tap(list().tracksTableView()->cellForRow(3));
    NavigationBar* bar = list().navigationController()->navigationBar();
    const auto rightItem
        = [&] { return list().navigationController()->topViewController()->navigationItem().rightBarButtonItem(); };
    const auto allEnabled = [&] {
        return list().navigationController()->topViewController()->navigationItem().leftBarButtonItem()->isEnabled();
    };
    const auto showsSegments = [&] { return dynamic_cast<SegmentedControl*>(rightItem()->customView()) != nullptr; };
    ASSERT_TRUE(showsSegments());
    auto* segments = static_cast<SegmentedControl*>(rightItem()->customView());
    ConsoleSteps::tapSegment(segments, 1);
    EXPECT_TRUE(list().groupTableView()->isEditing());
    EXPECT_FALSE(list().tracksTableView()->isEditing());
    EXPECT_TRUE(console.window().mixerView()->isInEditMode());
    EXPECT_EQ(rightItem()->systemItem(), BarButtonItem::SystemItem::Done);
    EXPECT_FALSE(allEnabled());

    // The list's popover closes, the group stays open.
    console.window().popovers().dismiss(false);
    MasterToolbar* toolbar = console.window().masterToolbar();
    ConsoleSteps::tap(toolbar->viewForItem(toolbar->doneButton()));
    EXPECT_FALSE(console.window().mixerView()->isInEditMode());
    EXPECT_FALSE(list().groupTableView()->isEditing());
    EXPECT_TRUE(showsSegments());
    EXPECT_TRUE(allEnabled());

    ConsoleSteps::tap(toolbar->viewForItem(toolbar->editButton()));
    EXPECT_TRUE(list().groupTableView()->isEditing());
    EXPECT_EQ(rightItem()->systemItem(), BarButtonItem::SystemItem::Done);
    list().showListView();
    ASSERT_EQ(list().navigationController()->topViewController()->navigationItem().title(), "Movers");
    ConsoleSteps::tap(bar->rightView());
    EXPECT_FALSE(console.window().mixerView()->isInEditMode());
    EXPECT_FALSE(list().groupTableView()->isEditing());
    EXPECT_TRUE(showsSegments());
}

TEST_F(TrackListConsoleTest, TheAddSheetAddsTracksAndGroupsAndOffersGroupsOnlyAtTheTop)
{
    list().showListView();
    const int tracks = controller.show().totalNumberOfTracks();
    list().addListAction();
    ActionSheet* sheet = alerts.lastSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Pick a track type");
    ASSERT_EQ(sheet->numberOfButtons(), 5) << "four types and Cancel";
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), "Group");
    FakeAlertPresenter::tap(sheet, 2);
    ASSERT_NE(alerts.lastSheet(), sheet);
    EXPECT_EQ(alerts.lastSheet()->title(), "XY Control");
    FakeAlertPresenter::tap(alerts.lastSheet(), 1);
    ASSERT_EQ(controller.show().totalNumberOfTracks(), tracks + 1);
    EXPECT_EQ(controller.show().trackObjectAtIndex(tracks)->fixtureType(), QTXOstrellaOutTrack::XY16Bit);

    list().showListView();
    list().addListAction();
    FakeAlertPresenter::tap(alerts.lastSheet(), 3);
    EXPECT_EQ(alerts.lastSheet()->title(), "Group");
    FakeAlertPresenter::tap(alerts.lastSheet(), 0);
    const GroupPtr group = controller.state().selection.currentSelectedGroup;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name(), "Group 2") << "one group was there";
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 2u);

    // Inside a group: no "Group" choice, and a colour changer goes into the group.
    list().addListAction();
    sheet = alerts.lastSheet();
    ASSERT_EQ(sheet->numberOfButtons(), 4);
    FakeAlertPresenter::tap(sheet, 1);
    EXPECT_EQ(alerts.lastSheet()->title(), "Color Mode");
    FakeAlertPresenter::tap(alerts.lastSheet(), 1);
    ASSERT_EQ(group->tracks()->size(), 1u);
    EXPECT_EQ(group->tracks()->front()->colorModeType(), 1) << "CMY";

    const size_t sheets = alerts.sheetsShown().size();
    FakeAlertPresenter::tap(alerts.lastSheet(), alerts.lastSheet()->cancelButtonIndex());
    controller.engine().state().outputType = 1;
    list().addListAction();
    EXPECT_EQ(alerts.sheetsShown().size(), sheets) << "nothing while the output comes from the active cue";
}

// The open group renamed from its title in the group toolbar: the list opened again shows the
// group's screen under the new name.
TEST_F(TrackListConsoleTest, TheListShowsTheOpenGroupUnderTheNameGivenInTheGroupToolbar)
{
    MainWindow& shown = console.window();
    const auto groupScreenTitle
        = [&] { return list().navigationController()->topViewController()->navigationItem().title(); };
    ConsoleSteps::tap(shown.masterToolbar()->leftViewButton());
    ConsoleSteps::tap(list().tracksTableView()->cellForRow(3));
    ASSERT_EQ(groupScreenTitle(), "Movers");
    ConsoleSteps::closePopover(shown);

    ConsoleSteps::tap(shown.groupToolbar()->groupTitleButton());
    PopUpTextFieldViewController* rename = console.menus().renamePopover->groupTextFieldPopUp();
    ASSERT_NE(rename, nullptr);
    ConsoleSteps::typeAndReturn(rename->nameField(), QStringLiteral("Heads"));
    ASSERT_EQ(controller.state().selection.currentSelectedGroup->name(), "Heads");

    ConsoleSteps::tap(shown.masterToolbar()->leftViewButton());
    EXPECT_EQ(groupScreenTitle(), "Heads");
}
} // namespace
