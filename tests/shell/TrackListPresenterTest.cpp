#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/PopoverHost.h"
#include "shell/TrackListPresenter.h"
#include "shell/TrackTableView.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
// The example project: a dimmer, two colour changers and the group "Movers" of two XY tracks.
class TrackListPresenterTest : public ::testing::Test {
protected:
    TrackListPresenterTest()
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        Animation::setDurationsZero(true);
        window = std::make_unique<MainWindow>();
        window->attach(controller);
        controller.didFinishLaunchingWithOptions();
        window->show();
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
            FirstRunInstaller::projectsFolder() + QStringLiteral("/Colour and Movers.ostrella"));
    }
    ~TrackListPresenterTest() override
    {
        window.reset();
        Animation::setDurationsZero(false);
    }

    TrackListPresenter& list() { return *window->trackList(); }
    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    OstrellaAppDelegate controller;
    std::unique_ptr<MainWindow> window;
};

TEST_F(TrackListPresenterTest, TheListButtonShowsEveryEntryWithItsValue)
{
    tap(window->masterToolbar()->leftViewButton());
    ASSERT_TRUE(window->popovers().isPopoverVisible());
    TrackTableView* table = list().tracksTableView();
    ASSERT_EQ(table->numberOfRows(), 4);
    EXPECT_EQ(table->cellForRow(0)->nameLabel()->text(), "Stage Dimmer");
    EXPECT_EQ(table->cellForRow(3)->nameLabel()->text(), "Movers");
    EXPECT_EQ(table->cellForRow(3)->powerLabel()->text(), "2");
}

TEST_F(TrackListPresenterTest, ChoosingAGroupFiltersTheMixerAndAllGoesBack)
{
    list().showListView();
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller.show().trackItems[3]);
    tap(list().tracksTableView()->cellForRow(3));
    EXPECT_EQ(controller.state().selection.currentSelectedGroup, group);
    EXPECT_EQ(window->mixerView()->currentGroup(), group);
    EXPECT_TRUE(list().showsGroupInMixer());
    EXPECT_EQ(window->groupToolbar()->groupTitleButton()->currentTitle(), "Movers");
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 2u);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 2);

    list().showAllTracksAndGroups();
    EXPECT_FALSE(controller.state().selection.currentSelectedGroup);
    EXPECT_FALSE(window->mixerView()->currentGroup());
    EXPECT_FALSE(list().showsGroupInMixer());
    EXPECT_EQ(list().navigationController()->viewControllers().size(), 1u);
}

TEST_F(TrackListPresenterTest, DeletingInEditModeRemovesTheRowTheTrackAndItsCueContent)
{
    list().showListView();
    list().editListView();
    EXPECT_TRUE(window->mixerView()->isInEditMode());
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
    list().groupTableView()->setEditing(true, false);
    tap(list().groupTableView()->deleteButtonForRow(0));
    tap(list().groupTableView()->deleteButtonForRow(0));
    EXPECT_EQ(controller.show().trackItems.size(), 3u);
    EXPECT_EQ(controller.show().totalNumberOfTracks(), 2);
    EXPECT_EQ(list().groupTableView()->numberOfRows(), 0);
}
} // namespace
