/*
 * Runs the track list against a real controller with a loaded example project, and checks that the
 * list, the mixer, the selection and the show agree after each step. Taps and drags reach the
 * widgets through WindowPointer, and calls to refresh the tables go to a mocked main window, which
 * passes them on to the presenter. Rows exist only once showListView() has run, so a test opens
 * the list before it touches a row.
 */
#include "mixer/TrackListPresenter.h"

#include "FakeTrackListHost.h"
#include "InstantAnimations.h"
#include "MixerViewTestAccess.h"
#include "ShowFixtures.h"
#include "TestHome.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "core/ShowConfirmations.h"
#include "engine/OutputState.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/View.h"
#include "screens/AlertScreen.h"
#include "screens/Screens.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
// The alerts the controller raises, kept for the test to answer.
class AlertsAnswered final : public AlertScreen {
public:
    void present(Alert alert) override { shown.push_back(std::move(alert)); }
    // The latest alert is answered, and alerts stay in shown afterwards. back() needs at least
    // one, so a test must raise an alert before it answers.
    void answer(int buttonIndex) { shown.back().answered(buttonIndex); }
    std::vector<Alert> shown;
};

// The example project: a dimmer, two colour changers and the group "Movers" of two XY tracks.
// The list works over a fake window, a mixer of its own and a headless controller; the track
// tables are refreshed through the main window's screen as the window passes them on.
class TrackListPresenterTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    TrackListPresenterTest()
    {
        // Home folder and settings are reset before the controller is built, so that it starts
        // from the registered defaults and not from what an earlier test stored.
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        controller = std::make_unique<OstrellaAppDelegate>();
        mixer.setItems(controller->show().trackItems);
        mixer.setShow(&controller->show());
        trackList
            = std::make_unique<TrackListPresenter>(TrackListPresenter::Parts{host, popovers, mixer}, controller->show(),
                controller->state(), controller->engine().state(), controller->trackList(), controller->screens());
        // The host and the list need each other: the list takes the host when it is built, and the
        // host gets the list afterwards.
        host.setList(*trackList);
        // Forwarding and screens are in place before the launch and the load below, so that table
        // calls made while the project loads reach the list.
        forwardTrackTables();
        Screens screens;
        screens.mixer = mixer;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        screens.trackList = *trackList;
        controller->registerScreens(screens);
        controller->lifecycle().didFinishLaunching();
        host.window.show();
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
            FirstRunInstaller::projectsFolder() + QStringLiteral("/Colour and Movers.ostrella"));
    }
    ~TrackListPresenterTest() override
    {
        // The order matters: the controller first gets empty screens in place of the list, the
        // mixer and the mock. Then the list goes, as it was built on the controller's show and
        // state, and the controller follows.
        controller->registerScreens(Screens());
        trackList.reset();
        controller.reset();
        UserDefaults::resetStandardForTesting();
    }

    void forwardTrackTables()
    {
        using testing::_;
        // ON_CALL sets what the mock does without demanding a call, and NiceMock gives no warning
        // when one comes. The lambdas look up trackList at the time of the call, so it must be
        // alive then.
        ON_CALL(mainWindow, reloadTrackTables()).WillByDefault([this] { trackList->reloadTrackTables(); });
        ON_CALL(mainWindow, insertTrackTableRow(_, _))
            .WillByDefault(
                [this](MainWindowScreen::TrackTable table, int row) { trackList->insertTrackTableRow(table, row); });
        ON_CALL(mainWindow, deleteTrackTableRow(_, _))
            .WillByDefault(
                [this](MainWindowScreen::TrackTable table, int row) { trackList->deleteTrackTableRow(table, row); });
    }

    TrackListPresenter& list() { return *trackList; }
    static void tap(QWidget* widget) { WindowPointer::clickOn(*widget); }

    MixerView mixer{QRect(0, 0, 1024, 400)};
    const MixerViewTestAccess access{mixer};
    PopoverHost popovers;
    FakeTrackListHost host{mixer};
    AlertsAnswered alerts;
    testing::NiceMock<ShowFixtures::MockMainWindow> mainWindow;
    std::unique_ptr<OstrellaAppDelegate> controller;
    std::unique_ptr<TrackListPresenter> trackList;
};

TEST_F(TrackListPresenterTest, OpeningTheListShowsEveryEntryWithItsValue)
{
    EXPECT_EQ(list().tracksTableView()->numberOfRows(), 0) << "no rows are made before the list is opened";
    list().showListView();
    ASSERT_TRUE(popovers.isPopoverVisible());
    TrackTableView* table = list().tracksTableView();
    ASSERT_EQ(table->numberOfRows(), 4);
    EXPECT_EQ(table->cellForRow(0)->nameLabel()->text(), "Stage Dimmer");
    EXPECT_EQ(table->cellForRow(3)->nameLabel()->text(), "Movers");
    // For a group the value is the number of its tracks.
    EXPECT_EQ(table->cellForRow(3)->powerLabel()->text(), "2");
}

TEST_F(TrackListPresenterTest, ChoosingAGroupFiltersTheMixerAndAllGoesBack)
{
    list().showListView();
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller->show().trackItems[3]);
    tap(list().tracksTableView()->cellForRow(3));
    EXPECT_EQ(controller->state().selection.currentSelectedGroup, group);
    EXPECT_EQ(access.currentGroup(), group);
    EXPECT_TRUE(list().showsGroupInMixer());
    EXPECT_EQ(host.groupTitle, "Movers");
    // The group's list is pushed on top of the track list: two controllers on the stack mean that
    // the group is open, one that it is closed.
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 2u);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 2);

    list().showAllTracksAndGroups();
    EXPECT_FALSE(controller->state().selection.currentSelectedGroup);
    EXPECT_FALSE(access.currentGroup());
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
    tap(list().tracksTableView()->cellForRow(3));
    ASSERT_TRUE(list().showsGroupInMixer());
    ASSERT_TRUE(host.groupToolbarShown);

    controller->confirmations().createNewProject();
    // Creating a project asks first; button 1 is the answer that goes ahead.
    alerts.answer(1);
    EXPECT_FALSE(list().showsGroupInMixer());
    EXPECT_FALSE(access.currentGroup());
    EXPECT_FALSE(host.groupToolbarShown);
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 1u);
}

TEST_F(TrackListPresenterTest, DeletingInEditModeRemovesTheRowTheTrackAndItsCueContent)
{
    list().showListView();
    list().editListView();
    EXPECT_TRUE(mixer.isInEditMode());
    const CuePtr cue = controller->show().cueScenes.front();
    const size_t levels = cue->trackLevels()->size();
    // Row 0 is the dimmer. Its level must leave the cue together with the row, so the cue ends
    // with one entry fewer.
    tap(list().tracksTableView()->deleteButtonForRow(0));
    EXPECT_EQ(controller->show().trackItems.size(), 3u);
    EXPECT_EQ(list().tracksTableView()->numberOfRows(), 3);
    EXPECT_EQ(cue->trackLevels()->size(), levels - 1);

    // A double tap on a grouped column opens its group; a track inside it is deleted from
    // the group's table and the group stays.
    const TrackPtr mover = controller->show().trackObjectAtIndex(2);
    // The track index counts through groups: with the dimmer gone, 0 and 1 are the colour changers
    // and 2 is the first mover.
    NotificationCenter::defaultCenter().post(NotificationName::ViewGroupDoubleTap, mover);
    ASSERT_TRUE(list().showsGroupInMixer());
    list().groupTableView()->setEditing(true, false);
    tap(list().groupTableView()->deleteButtonForRow(0));
    // The remaining track has moved up to row 0, so the same row is used again.
    tap(list().groupTableView()->deleteButtonForRow(0));
    EXPECT_EQ(controller->show().trackItems.size(), 3u);
    // Two colour changers are left, while trackItems still holds three entries because the emptied
    // group stays.
    EXPECT_EQ(controller->show().totalNumberOfTracks(), 2);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 0);
}

// In edit mode a row dragged by its grip moves in the open list: the top level, or the open
// group's tracks; the mixer follows and every cue keeps one entry per track.
TEST_F(TrackListPresenterTest, InEditModeARowDraggedByItsGripMovesInTheOpenList)
{
    // The finger moves over the window: the row it carries moves under it.
    const auto dragGrip = [](View* grip, int rows) {
        // A failed ASSERT leaves only this lambda, which has to return void for it; the test
        // itself goes on.
        ASSERT_NE(grip, nullptr);
        ASSERT_TRUE(grip->isVisible()) << "the grip shows in edit mode";
        QWidget* window = grip->window();
        const QPoint from = grip->mapTo(window, grip->rect().center());
        const QPoint to = from + QPoint(0, rows * TrackTableView::kRowHeight);
        WindowPointer::press(*grip, grip->rect().center());
        // The path is fixed in window coordinates and mapped into the grip again for each event,
        // because a point mapped once would be wrong as soon as the row has moved.
        WindowPointer::moveTo(*grip, grip->mapFrom(window, (from + to) / 2));
        WindowPointer::moveTo(*grip, grip->mapFrom(window, to));
        WindowPointer::release(*grip, grip->mapFrom(window, to));
    };
    ShowData& show = controller->show();
    const CuePtr cue = show.cueScenes.front();
    const size_t levels = cue->trackLevels()->size();
    list().showListView();
    EXPECT_FALSE(list().tracksTableView()->gripForRow(0)->isVisible());
    list().editListView();
    EXPECT_EQ(list().tracksTableView()->cellForRow(0)->accessoryType(), TableViewCell::AccessoryType::None)
        << "the grip takes the arrow's place";
    const TrackItem first = show.trackItems[0];
    dragGrip(list().tracksTableView()->gripForRow(0), 2);
    // Dragged down two rows, entry 0 lands at index 2 and the two it passed move up. The show, the
    // table and the mixer's list have to agree on that.
    EXPECT_EQ(show.trackItems[2], first);
    EXPECT_EQ(list().tracksTableView()->cellForRow(2)->representedItem(), first);
    EXPECT_EQ(access.items()->at(2), first);
    EXPECT_EQ(cue->trackLevels()->size(), levels);

    // The first move stayed above the group, which is therefore still at index 3 and in row 3.
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show.trackItems[3]);
    ASSERT_TRUE(group);
    list().finishEditListView();
    tap(list().tracksTableView()->cellForRow(3));
    list().editListView();
    const TrackPtr firstMover = group->tracks()->front();
    dragGrip(list().groupTableView()->gripForRow(0), 1);
    EXPECT_EQ(group->tracks()->back(), firstMover);
    EXPECT_EQ(list().groupTableView()->cellForRow(1)->representedItem(), TrackItem(firstMover));
    EXPECT_EQ(show.trackItems.size(), 4u) << "the move stays inside the group";
    EXPECT_EQ(cue->trackLevels()->size(), levels);
}

TEST_F(TrackListPresenterTest, TheTracksRowIsDeselectedAfterTheGroupListIsShown)
{
    // Created before the tap, so that the delay started by the tap runs on this clock.
    ManualScreenTime time;
    list().showListView();
    tap(list().tracksTableView()->cellForRow(3));
    ASSERT_EQ(list().navigationController()->viewControllers().size(), 2u);
    // Selected by hand, so that the row is surely selected when the delay runs out.
    list().tracksTableView()->cellForRow(3)->setSelected(true, false);
    time.advance(TrackListPresenter::kDeselectGroupSeconds / 2);
    EXPECT_TRUE(list().tracksTableView()->cellForRow(3)->isSelected());
    // Half the delay plus a full one makes 1.5 times the delay, which is past the moment of
    // deselection.
    time.advance(TrackListPresenter::kDeselectGroupSeconds);
    EXPECT_FALSE(list().tracksTableView()->cellForRow(3)->isSelected());
}

TEST_F(TrackListPresenterTest, OpeningAProjectRefreshesTheList)
{
    list().showListView();
    ASSERT_EQ(list().tracksTableView()->numberOfRows(), 4);
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
        FirstRunInstaller::projectsFolder() + QStringLiteral("/Small Dimmer Rig.ostrella"));
    // The count is compared with the loaded show, not with a fixed number, and must hold before
    // row 0 is read below.
    ASSERT_EQ(list().tracksTableView()->numberOfRows(), int(controller->show().trackItems.size()));
    EXPECT_EQ(
        list().tracksTableView()->cellForRow(0)->nameLabel()->text(), controller->show().trackObjectAtIndex(0)->name());
}
} // namespace
