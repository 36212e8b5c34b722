#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "ScreenConsistency.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "patch/FixtureBrowserPresenter.h"
#include "patch/FixtureListViewController.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "widgets/CustomBackButton.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

// Opening a project through the console: nothing of the old show stays on screen, and the
// toolbar offers only what the new show has.
namespace {
const QString kSmallRig = QStringLiteral("Small Dimmer Rig");
const QString kColourAndMovers = QStringLiteral("Colour and Movers");

QString projectPath(const QString& name)
{
    return FirstRunInstaller::projectsFolder() + "/" + name + "." + QString(ProjectFile::kFileExtension);
}

// Taps the row that shows `text` on a level of the fixture browser.
void tapRow(FixtureListViewController& level, const QString& text)
{
    const int row = int(level.rows().indexOf(text));
    ASSERT_GE(row, 0) << text.toStdString();
    TableViewCell* cell = level.cellForRow(row);
    ASSERT_NE(cell, nullptr);
    WindowPointer::clickOn(*cell);
    QCoreApplication::processEvents();
}

class ConsoleShowFollowTest : public ::testing::Test {
protected:
    void TearDown() override { controller.stopOutputTimer(); }

    void open(const QString& project)
    {
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, projectPath(project));
        QCoreApplication::processEvents();
    }
    // A double tap on the note of the first mixer column opens its track's detail panel.
    TrackPtr openFirstTrackDetail()
    {
        const auto columns = window.mixerView()->detailViews();
        if (columns.empty())
            return nullptr;
        const QPoint note = WindowPointer::centreInWindow(*columns.front()->postItView());
        WindowPointer::click(*window.window(), note);
        WindowPointer::click(*window.window(), note);
        return window.trackDetail()->isShowing() ? window.trackDetail()->representedItem() : nullptr;
    }
    std::string screensDisagree() { return ScreenConsistency(controller, window).report(); }

    // A fresh home and settings before the console is built.
    struct FreshStart {
        FreshStart() { resetConsoleState(); }
    };
    const FreshStart freshStart_;
    const InstantAnimations instantAnimations_;
    OstrellaAppDelegate controller;
    MainWindow window;
};

TEST_F(ConsoleShowFollowTest, AnOpenedProjectLeavesTheGroupOpenInTheOldShow)
{
    launchWithProject(controller, window, kColourAndMovers);
    WindowPointer::clickOn(*window.masterToolbar()->leftViewButton());
    TrackTableView* table = window.trackList()->tracksTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRows(), 4);
    WindowPointer::clickOn(*table->cellForRow(3));
    ASSERT_TRUE(controller.state().selection.currentSelectedGroup) << "Movers is open";
    ASSERT_TRUE(window.trackList()->showsGroupInMixer());

    open(kSmallRig);
    EXPECT_FALSE(controller.state().selection.currentSelectedGroup);
    EXPECT_FALSE(window.trackList()->showsGroupInMixer());
    EXPECT_EQ(window.masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::Master);
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(ConsoleShowFollowTest, AnOpenedProjectClosesTheTrackDetailOfTheOldShow)
{
    launchWithProject(controller, window, kSmallRig);
    ASSERT_TRUE(openFirstTrackDetail()) << "the double tap opened the panel";

    open(kColourAndMovers);
    EXPECT_FALSE(window.trackDetail()->isShowing());
    EXPECT_EQ(window.masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::Master);
    EXPECT_EQ(screensDisagree(), "");
}

// A show of tracks without cues has nothing to show in the cover flow.
TEST_F(ConsoleShowFollowTest, AShowWithoutCuesLeavesTheCoverFlowButtonDisabled)
{
    launchWithProject(controller, window, kSmallRig);
    std::optional<ProjectFile> file = ProjectFile::read(projectPath(kSmallRig));
    ASSERT_TRUE(file);
    file->cueScenes.clear();
    file->playbackStacks.clear();
    file->lastSelectedEditableCue = nullptr;
    QFile noCues(projectPath(QStringLiteral("No Cues")));
    ASSERT_TRUE(noCues.open(QIODevice::WriteOnly));
    noCues.write(file->archivedData());
    noCues.close();

    EXPECT_TRUE(window.masterToolbar()->coverFlowButton()->isEnabled());
    open(QStringLiteral("No Cues"));
    EXPECT_FALSE(window.masterToolbar()->coverFlowButton()->isEnabled());
    EXPECT_TRUE(window.masterToolbar()->editButton()->isEnabled()) << "its tracks can be edited";
    EXPECT_EQ(screensDisagree(), "");
}
// A fixture file loaded into the shown track gives it a new channel list, and the grid edits
// that list from then on.
TEST_F(ConsoleShowFollowTest, AFixtureLoadedIntoTheShownTrackReachesItsChannelGrid)
{
    launchWithProject(controller, window, kSmallRig);
    const TrackPtr track = openFirstTrackDetail();
    ASSERT_TRUE(track);
    const auto channelsBefore = track->channels();

    FixtureBrowserPresenter fixtures(window.popovers(), controller.state());
    fixtures.present(FixtureBrowserPresenter::LoadIntoTrack, window.masterToolbar(), QRect(500, 0, 1, 40));
    OutputChannelsOpenViewSubController& browser = *fixtures.browser();
    QCoreApplication::processEvents();
    tapRow(browser, QStringLiteral("Quillbeam"));
    tapRow(browser.modelsLevel(), QStringLiteral("Dimmer Pack 4"));
    tapRow(browser.fixturesLevel(), QStringLiteral("Dimmer Pack 4 Single"));

    ASSERT_NE(track->channels(), channelsBefore) << "the fixture replaced the channel list";
    EXPECT_EQ(window.trackDetail()->channelsViewController()->gridView()->content(), track->channels());
    EXPECT_EQ(screensDisagree(), "");
}
// Closed and opened again, the panel's channel grid shows the page it was left on.
TEST_F(ConsoleShowFollowTest, TheTrackDetailReopensOnTheGridPageItWasLeftOn)
{
    launchWithProject(controller, window, kSmallRig);
    ASSERT_TRUE(openFirstTrackDetail());
    TrackDetailPresenter& detail = *window.trackDetail();
    Button* pageForward = nullptr;
    for (Button* button : detail.trackInfoView()->channelsControlsView()->findChildren<Button*>()) {
        if (button->currentTitle() == QStringLiteral("\u25B6"))
            pageForward = button;
    }
    ASSERT_NE(pageForward, nullptr);
    WindowPointer::clickOn(*pageForward);
    const int page = detail.channelsViewController()->gridView()->startChannel();
    ASSERT_GT(page, 1) << "the grid turned a page";

    WindowPointer::clickOn(*window.masterToolbar()->trackDetailBackButton());
    QCoreApplication::processEvents();
    ASSERT_FALSE(detail.isShowing());
    ASSERT_TRUE(openFirstTrackDetail());
    EXPECT_EQ(detail.channelsViewController()->gridView()->startChannel(), page);
    EXPECT_EQ(screensDisagree(), "");
}
} // namespace
