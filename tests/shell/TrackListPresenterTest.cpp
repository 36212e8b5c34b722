/*
 * Runs the track list inside a complete console with an example project loaded, and checks that
 * list, mixer, group toolbar and show data stay in step. The fixture launches the controller,
 * shows the window and loads the project through a notification before a test body starts. Tests
 * then act by mouse clicks, presenter calls or notifications, and read the outcome from the show,
 * the selection state and the widgets. Opening a group is the central path: it selects the group,
 * filters the mixer, slides in the group toolbar and pushes a second screen in the list. Sheets
 * and alerts land in a fake presenter, where a test picks the button by its index.
 */
#include "mixer/TrackListPresenter.h"

#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "core/ShowConfirmations.h"
#include "engine/OutputState.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerScreens.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/View.h"
#include "platform/uikit/ViewController.h"
#include "shell/Console.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXScrollView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// The example project: a dimmer, two colour changers and the group "Movers" of two XY tracks.
class TrackListPresenterTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    TrackListPresenterTest()
    {
        // The order matters: stored state is reset before the console is built, the console is
        // attached before the launch finishes, and the project is posted last, when there is a
        // console to show it.
        resetConsoleState();
        console = std::make_unique<Console>();
        console->attach(controller);
        controller.lifecycle().didFinishLaunching();
        console->window().show();
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
            FirstRunInstaller::projectsFolder() + QStringLiteral("/Colour and Movers.ostrella"));
    }
    // The console is torn down here, while the controller it was attached to and the alert
    // presenter still exist.
    ~TrackListPresenterTest() override { console.reset(); }

    TrackListPresenter& list() { return *console->mixer().trackList.get(); }
    // Clicks the middle of the widget with a real mouse event, so the widget's own event handling
    // is tested too.
    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // Declared before the controller, so the presenter exists when the controller is built and
    // outlives it.
    FakeAlertPresenter alerts;
    OstrellaAppDelegate controller;
    std::unique_ptr<Console> console;
};

TEST_F(TrackListPresenterTest, TheListButtonShowsEveryEntryWithItsValue)
{
    EXPECT_EQ(list().tracksTableView()->numberOfRows(), 0) << "no rows are made before the list is opened";
    tap(console->window().masterToolbar()->leftViewButton());
    ASSERT_TRUE(console->window().popovers().isPopoverVisible());
    TrackTableView* table = list().tracksTableView();
    // The four rows are the dimmer, two colour changers and the group. The group's two tracks get
    // no row of their own at this level; the group's power label shows their number instead, the
    // "2" below.
    ASSERT_EQ(table->numberOfRows(), 4);
    EXPECT_EQ(table->cellForRow(0)->nameLabel()->text(), "Stage Dimmer");
    EXPECT_EQ(table->cellForRow(3)->nameLabel()->text(), "Movers");
    EXPECT_EQ(table->cellForRow(3)->powerLabel()->text(), "2");
}

TEST_F(TrackListPresenterTest, ChoosingAGroupFiltersTheMixerAndAllGoesBack)
{
    list().showListView();
    // Item 3 in the show and row 3 in the table are the same entry, because the top-level table
    // follows the order of trackItems.
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller.show().trackItems[3]);
    tap(list().tracksTableView()->cellForRow(3));
    EXPECT_EQ(controller.state().selection.currentSelectedGroup, group);
    EXPECT_EQ(console->window().mixerView()->currentGroup(), group);
    EXPECT_TRUE(list().showsGroupInMixer());
    EXPECT_EQ(console->window().groupToolbar()->groupTitleButton()->currentTitle(), "Movers");
    // Two controllers on the stack are the top-level list and the group's screen. One, after going
    // back, is the list alone.
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 2u);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 2);

    list().showAllTracksAndGroups();
    EXPECT_FALSE(controller.state().selection.currentSelectedGroup);
    EXPECT_FALSE(console->window().mixerView()->currentGroup());
    EXPECT_FALSE(list().showsGroupInMixer());
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 1u);

    // Opened again, the group's list shows its tracks once more.
    tap(list().tracksTableView()->cellForRow(3));
    ASSERT_NE(list().groupTableView(), nullptr);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 2);
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 2u);
}

TEST_F(TrackListPresenterTest, ANewProjectClosesTheOpenGroupWithItsToolbarAndList)
{
    list().showListView();
    // Read while no group is open, so this is the toolbar's resting place out of view. The later
    // comparison with it shows that the toolbar has slid back.
    const int hiddenToolbarY = console->window().groupToolbar()->y();
    tap(list().tracksTableView()->cellForRow(3));
    ASSERT_TRUE(list().showsGroupInMixer());
    // Without this check the test would also pass if the toolbar had never moved.
    ASSERT_NE(console->window().groupToolbar()->y(), hiddenToolbarY);

    controller.confirmations().createNewProject();
    // Creating a project asks first; button 1 of that alert goes ahead, and the group closes as a
    // result.
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    EXPECT_FALSE(list().showsGroupInMixer());
    EXPECT_FALSE(console->window().mixerView()->currentGroup());
    EXPECT_EQ(console->window().groupToolbar()->y(), hiddenToolbarY);
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 1u);
}

// "Movers" holds the fourth and fifth tracks: the mixer is left at the fourth's column.
TEST_F(TrackListPresenterTest, MaximisingTheCuePagesLeavesTheOpenGroupAtItsFirstTrack)
{
    list().showListView();
    // Taken before the group is opened, as the toolbar's y changes once it slides in.
    const int hiddenToolbarY = console->window().groupToolbar()->y();
    tap(list().tracksTableView()->cellForRow(3));
    ASSERT_TRUE(list().showsGroupInMixer());

    console->window().maximizeCuesViewToggle();
    EXPECT_FALSE(controller.state().selection.currentSelectedGroup);
    EXPECT_FALSE(list().showsGroupInMixer());
    // The dimmer and the two colour changers fill columns 0 to 2, so the first track of the group
    // starts at three column widths.
    EXPECT_EQ(console->window().mixerView()->contentView()->contentOffset().x(), 3 * MixerDetailView::kWidth);
    EXPECT_EQ(console->window().groupToolbar()->y(), hiddenToolbarY) << "slid out without animation";
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 1u);
    // Toggles back, so the cue pages are not left maximised at the end of the test.
    console->window().maximizeCuesViewToggle();
}

TEST_F(TrackListPresenterTest, DeletingInEditModeRemovesTheRowTheTrackAndItsCueContent)
{
    list().showListView();
    list().editListView();
    EXPECT_TRUE(console->window().mixerView()->isInEditMode());
    // The first cue stands for the recorded content. Its level count is taken before the deletion,
    // and removing the dimmer must take away exactly one level.
    const CuePtr cue = controller.show().cueScenes.front();
    const size_t levels = cue->trackLevels()->size();
    tap(list().tracksTableView()->deleteButtonForRow(0));
    EXPECT_EQ(controller.show().trackItems.size(), 3u);
    EXPECT_EQ(list().tracksTableView()->numberOfRows(), 3);
    EXPECT_EQ(cue->trackLevels()->size(), levels - 1);

    // A double tap on a grouped column opens its group; a track inside it is deleted from
    // the group's table and the group stays.
    const TrackPtr mover = controller.show().trackObjectAtIndex(2);
    NotificationCenter::defaultCenter().post(NotificationName::ViewGroupDoubleTap, mover);
    ASSERT_TRUE(list().showsGroupInMixer());
    // Edit mode is set on the group's table directly, so its delete buttons can be tapped whatever
    // state the new screen opened in.
    list().groupTableView()->setEditing(true, false);
    tap(list().groupTableView()->deleteButtonForRow(0));
    // The same row again: after the first deletion the second track has moved up to row 0. The
    // group ends up empty but still counts among the three top-level items, and the two tracks
    // left are the colour changers.
    tap(list().groupTableView()->deleteButtonForRow(0));
    EXPECT_EQ(controller.show().trackItems.size(), 3u);
    EXPECT_EQ(controller.show().totalNumberOfTracks(), 2);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 0);
}
// A group's screen goes into edit mode from its Edit segment or the toolbar's Edit: its
// tracks show their delete buttons, Done replaces the segments and "All" waits. Done, on the
// list or on the toolbar, gives the segments back.
TEST_F(TrackListPresenterTest, AGroupsScreenEntersAndLeavesEditModeWithTheToolbar)
{
    list().showListView();
    tap(list().tracksTableView()->cellForRow(3));
    NavigationBar* bar = list().navigationController()->navigationBar();
    // Looked up afresh at every call, because the screen swaps its right item between the segments
    // and Done. A pointer kept from before the change would describe the wrong item.
    const auto rightItem
        = [&] { return list().navigationController()->topViewController()->navigationItem().rightBarButtonItem(); };
    const auto allEnabled = [&] {
        return list().navigationController()->topViewController()->navigationItem().leftBarButtonItem()->isEnabled();
    };
    const auto showsSegments = [&] { return dynamic_cast<SegmentedControl*>(rightItem()->customView()) != nullptr; };
    // Guards the unchecked cast in the next statement, which needs the segments to be showing.
    ASSERT_TRUE(showsSegments());
    auto* segments = static_cast<SegmentedControl*>(rightItem()->customView());
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->rectForSegment(1).center());
    EXPECT_TRUE(list().groupTableView()->isEditing());
    // Both tables exist at this point. Editing has to reach the one of the open group and leave
    // the top-level one alone.
    EXPECT_FALSE(list().tracksTableView()->isEditing());
    EXPECT_TRUE(console->window().mixerView()->isInEditMode());
    EXPECT_EQ(rightItem()->systemItem(), BarButtonItem::SystemItem::Done);
    EXPECT_FALSE(allEnabled());

    // The list's popover closes, the group stays open.
    console->window().popovers().dismiss(false);
    MasterToolbar* toolbar = console->window().masterToolbar();
    tap(toolbar->viewForItem(toolbar->doneButton()));
    EXPECT_FALSE(console->window().mixerView()->isInEditMode());
    EXPECT_FALSE(list().groupTableView()->isEditing());
    EXPECT_TRUE(showsSegments());
    EXPECT_TRUE(allEnabled());

    // The second round starts from the toolbar while the list is closed, so the group's table must
    // enter edit mode without being on show.
    tap(toolbar->viewForItem(toolbar->editButton()));
    EXPECT_TRUE(list().groupTableView()->isEditing());
    EXPECT_EQ(rightItem()->systemItem(), BarButtonItem::SystemItem::Done);
    // Reopening the list must return to the group's screen with edit mode intact, otherwise the
    // bar's right view would not be Done.
    list().showListView();
    ASSERT_EQ(list().navigationController()->topViewController()->navigationItem().title(), "Movers");
    tap(bar->rightView());
    EXPECT_FALSE(console->window().mixerView()->isInEditMode());
    EXPECT_FALSE(list().groupTableView()->isEditing());
    EXPECT_TRUE(showsSegments());
}

// In edit mode a row dragged by its grip moves in the open list: the top level, or the open
// group's tracks; the mixer follows and every cue keeps one entry per track.
TEST_F(TrackListPresenterTest, InEditModeARowDraggedByItsGripMovesInTheOpenList)
{
    // The finger moves over the window: the row it carries moves under it.
    const auto dragGrip = [](View* grip, int rows) {
        // An ASSERT in this lambda leaves the lambda alone, not the test. A missing or hidden grip
        // ends the drag here and the checks after the call still run.
        ASSERT_NE(grip, nullptr);
        ASSERT_TRUE(grip->isVisible()) << "the grip shows in edit mode";
        QWidget* window = grip->window();
        const QPoint from = grip->mapTo(window, grip->rect().center());
        // The target is fixed in window coordinates, because the grip travels with its row. Two
        // rows down means two row heights below the starting point.
        const QPoint to = from + QPoint(0, rows * TrackTableView::kRowHeight);
        QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
        // The press is followed by a move to the halfway point and one to the target. Each
        // position is mapped back into the grip just before use, since the grip may have moved
        // with the previous event.
        QTest::mouseMove(grip, grip->mapFrom(window, (from + to) / 2));
        QTest::mouseMove(grip, grip->mapFrom(window, to));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(window, to));
    };
    ShowData& show = controller.show();
    const CuePtr cue = show.cueScenes.front();
    const size_t levels = cue->trackLevels()->size();
    list().showListView();
    EXPECT_FALSE(list().tracksTableView()->gripForRow(0)->isVisible());
    list().editListView();
    EXPECT_EQ(list().tracksTableView()->cellForRow(0)->accessoryType(), TableViewCell::AccessoryType::None)
        << "the grip takes the arrow's place";
    // From the order dimmer, changer, changer, group, a drag of two rows gives changer, changer,
    // dimmer, group. The item is therefore looked for at index 2 in the show, the table and the
    // mixer.
    const TrackItem first = show.trackItems[0];
    dragGrip(list().tracksTableView()->gripForRow(0), 2);
    EXPECT_EQ(show.trackItems[2], first);
    EXPECT_EQ(list().tracksTableView()->cellForRow(2)->representedItem(), first);
    EXPECT_EQ(console->window().mixerView()->items()->at(2), first);
    EXPECT_EQ(cue->trackLevels()->size(), levels);

    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show.trackItems[3]);
    ASSERT_TRUE(group);
    // Edit mode is left for the tap that opens the group and entered again afterwards, this time
    // for the group's table.
    list().finishEditListView();
    tap(list().tracksTableView()->cellForRow(3));
    list().editListView();
    const TrackPtr firstMover = group->tracks()->front();
    dragGrip(list().groupTableView()->gripForRow(0), 1);
    EXPECT_EQ(group->tracks()->back(), firstMover);
    // The table returns a TrackItem, so the track is wrapped in one to make the two comparable.
    EXPECT_EQ(list().groupTableView()->cellForRow(1)->representedItem(), TrackItem(firstMover));
    EXPECT_EQ(show.trackItems.size(), 4u) << "the move stays inside the group";
    EXPECT_EQ(cue->trackLevels()->size(), levels);
}

TEST_F(TrackListPresenterTest, TheAddSheetAddsTracksAndGroupsAndOffersGroupsOnlyAtTheTop)
{
    list().showListView();
    // The count before adding is also the index of the next track added at the end, which is how
    // the new track is fetched below.
    const int tracks = controller.show().totalNumberOfTracks();
    list().addListAction();
    ActionSheet* sheet = alerts.lastSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Pick a track type");
    ASSERT_EQ(sheet->numberOfButtons(), 5) << "four types and Cancel";
    EXPECT_EQ(sheet->buttonTitleAtIndex(3), "Group");
    FakeAlertPresenter::tap(sheet, 2);
    // Picking a type does not add the track yet. It brings up a second sheet with the variants of
    // that type, and the track is made when one of those is tapped.
    ASSERT_NE(alerts.lastSheet(), sheet);
    EXPECT_EQ(alerts.lastSheet()->title(), "XY Control");
    FakeAlertPresenter::tap(alerts.lastSheet(), 1);
    ASSERT_EQ(controller.show().totalNumberOfTracks(), tracks + 1);
    EXPECT_EQ(controller.show().trackObjectAtIndex(tracks)->fixtureType(), QTXOstrellaOutTrack::XY16Bit);

    // The list is opened again before the next addition, which is made at the top level because no
    // group is selected.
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
    // Three types and Cancel. With "Group" gone, the buttons before it keep their indices, so 1 is
    // still the colour changer.
    ASSERT_EQ(sheet->numberOfButtons(), 4);
    FakeAlertPresenter::tap(sheet, 1);
    EXPECT_EQ(alerts.lastSheet()->title(), "Color Mode");
    FakeAlertPresenter::tap(alerts.lastSheet(), 1);
    ASSERT_EQ(group->tracks()->size(), 1u);
    EXPECT_EQ(group->tracks()->front()->colorModeType(), 1) << "CMY";

    // Cancelling the sheet still up shows no new one, so the count can be taken first. Any
    // increase would come from the addListAction that follows.
    const size_t sheets = alerts.sheetsShown().size();
    FakeAlertPresenter::tap(alerts.lastSheet(), alerts.lastSheet()->cancelButtonIndex());
    controller.engine().state().outputType = 1;
    list().addListAction();
    EXPECT_EQ(alerts.sheetsShown().size(), sheets) << "nothing while the output comes from the active cue";
}

TEST_F(TrackListPresenterTest, TheTracksRowIsDeselectedAfterTheGroupListIsShown)
{
    // Declared before the row is tapped, so the delay that tap starts runs on this hand-driven
    // clock and not in real time.
    ManualScreenTime time;
    list().showListView();
    tap(list().tracksTableView()->cellForRow(3));
    ASSERT_EQ(list().navigationController()->viewControllers().size(), 2u);
    // Selected again by hand, so the row is surely highlighted while the delay runs. Without this
    // the last check could pass on a row that was never selected.
    list().tracksTableView()->cellForRow(3)->setSelected(true, false);
    time.advance(TrackListPresenter::kDeselectGroupSeconds / 2);
    EXPECT_TRUE(list().tracksTableView()->cellForRow(3)->isSelected());
    // The clock now stands at one and a half times the delay: half of it had left the row
    // selected, and passing the full delay clears it.
    time.advance(TrackListPresenter::kDeselectGroupSeconds);
    EXPECT_FALSE(list().tracksTableView()->cellForRow(3)->isSelected());
}

TEST_F(TrackListPresenterTest, OpeningAProjectRefreshesTheList)
{
    list().showListView();
    ASSERT_EQ(list().tracksTableView()->numberOfRows(), 4);
    // The list stays open while the other project loads, and showListView is not called again, so
    // the rows can only come from the refresh that loading sets off.
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
        FirstRunInstaller::projectsFolder() + QStringLiteral("/Small Dimmer Rig.ostrella"));
    // Compared with the show and not with a fixed number. It is an ASSERT because the next check
    // reads row 0, which has to exist.
    ASSERT_EQ(list().tracksTableView()->numberOfRows(), int(controller.show().trackItems.size()));
    EXPECT_EQ(
        list().tracksTableView()->cellForRow(0)->nameLabel()->text(), controller.show().trackObjectAtIndex(0)->name());
}
} // namespace
