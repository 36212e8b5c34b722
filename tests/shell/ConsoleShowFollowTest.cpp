/*
 * Drives the console end to end and checks that open panels and toolbar buttons follow when the
 * show, the selected cue or a track's fixture changes beneath them. A typical test launches a
 * project, opens a panel with pointer clicks, causes the change by a notification, a remote OSC
 * command or another tap, and ends with a ScreenConsistency report, which is empty when screens
 * and show agree. The fixture class supplies the shared steps for loading a project, recording a
 * cue and opening a track's detail. The last test does without it and builds its own launch,
 * because it needs animations that take time.
 */
#include "ConsoleLaunch.h"
#include "ConsoleRemote.h"
#include "InstantAnimations.h"
#include "ScreenConsistency.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CueAssembly.h"
#include "cues/CueSceneDetailView.h"
#include "cues/MasterPlayViewController.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "mixer/TrackValueEnterView.h"
#include "patch/FixtureBrowserPresenter.h"
#include "patch/FixtureListViewController.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/PatchAssembly.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "widgets/CustomBackButton.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

// Opening a project through the console: nothing of the old show stays on screen, and the
// toolbar offers only what the new show has.
namespace {
// Names of project files in the projects folder. The tests rely on what these projects hold, such
// as the four rows in the track list of Colour and Movers.
const QString kSmallRig = QStringLiteral("Small Dimmer Rig");
const QString kColourAndMovers = QStringLiteral("Colour and Movers");

// Only builds the path and does not look for the file, so it also serves for a project that a test
// is about to write.
QString projectPath(const QString& name)
{
    return FirstRunInstaller::projectsFolder() + "/" + name + "." + QString(ProjectFile::kFileExtension);
}

// Taps the row that shows `text` on a level of the fixture browser.
void tapRow(FixtureListViewController& level, const QString& text)
{
    // indexOf gives -1 for a text that no row shows; the assertion stops there, before a cell is
    // asked for.
    const int row = int(level.rows().indexOf(text));
    ASSERT_GE(row, 0) << text.toStdString();
    TableViewCell* cell = level.cellForRow(row);
    ASSERT_NE(cell, nullptr);
    WindowPointer::clickOn(*cell);
    // Lets the tap take effect before the caller turns to the next level of the browser.
    QCoreApplication::processEvents();
}

class ConsoleShowFollowTest : public ConsoleTest {
protected:
    // The launch is left to each test, since they start with different projects and one starts
    // with none.
    ConsoleShowFollowTest()
        : ConsoleTest({.launchedByTheTest = true})
    {
    }
    // Also runs when a fatal assertion has cut the test short, so the timer does not outlive the
    // test body.
    void TearDown() override { controller.stopOutputTimer(); }

    void open(const QString& project)
    {
        // The load is asked for by notification, and the events it leaves queued are handled
        // before returning, so a test can check the screens on its next line.
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, projectPath(project));
        QCoreApplication::processEvents();
    }
    // A double tap on the note of the first mixer column opens its track's detail panel. Screen
    // time stands still between the two taps, so a slow machine cannot part them.
    TrackPtr openFirstTrackDetail()
    {
        const auto columns = window.mixerView()->detailViews();
        if (columns.empty())
            return nullptr;
        // Fixed in window coordinates before the first tap, so both taps land on the same spot.
        const QPoint note = WindowPointer::centreInWindow(*columns.front()->postItView());
        {
            const ManualScreenTime stillTime;
            WindowPointer::click(*window.window(), note);
            WindowPointer::click(*window.window(), note);
        }
        // Null stands for a panel that did not open, as it does above for a mixer without columns;
        // the tests assert on it.
        return console.patch().trackDetail->isShowing() ? console.patch().trackDetail->representedItem() : nullptr;
    }
    // Records the mixer's look as a new cue, which becomes the selected and editable cue.
    CuePtr recordCue()
    {
        // The selection is read right after the post with no turn of the event loop between, so
        // the cue has to be built and selected while the notification is being delivered.
        NotificationCenter::defaultCenter().post(NotificationName::BuildCueSceneForTracksWithDefaultName);
        return controller.state().selection.selectedCue;
    }
    std::string screensDisagree() { return ScreenConsistency(controller, console).report(); }
};

TEST_F(ConsoleShowFollowTest, AnOpenedProjectLeavesTheGroupOpenInTheOldShow)
{
    launchWithProject(controller, console, kColourAndMovers);
    WindowPointer::clickOn(*window.masterToolbar()->leftViewButton());
    TrackTableView* table = console.mixer().trackList->tracksTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRows(), 4);
    // Row 3 is the last of the four and holds the Movers group; the tap opens it in the mixer.
    WindowPointer::clickOn(*table->cellForRow(3));
    ASSERT_TRUE(controller.state().selection.currentSelectedGroup) << "Movers is open";
    ASSERT_TRUE(console.mixer().trackList->showsGroupInMixer());

    open(kSmallRig);
    // The selection and the track list are checked separately, because clearing one does not prove
    // that the other let go of the group.
    EXPECT_FALSE(controller.state().selection.currentSelectedGroup);
    EXPECT_FALSE(console.mixer().trackList->showsGroupInMixer());
    EXPECT_EQ(window.masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::Master);
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(ConsoleShowFollowTest, AnOpenedProjectClosesTheTrackDetailOfTheOldShow)
{
    launchWithProject(controller, console, kSmallRig);
    ASSERT_TRUE(openFirstTrackDetail()) << "the double tap opened the panel";

    // The panel is open on a track of the show being replaced, so it has to close rather than go
    // on showing that track.
    open(kColourAndMovers);
    EXPECT_FALSE(console.patch().trackDetail->isShowing());
    EXPECT_EQ(window.masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::Master);
    EXPECT_EQ(screensDisagree(), "");
}

// A first launch opens no project: the empty show offers neither Edit nor the cover flow, and
// with no MIDI source the stack pane offers no MIDI. Each shows as out of use, and a click on it
// does nothing.
TEST_F(ConsoleShowFollowTest, AtLaunchTheControlsWithNothingToDoShowDisabledAndDoNothing)
{
    // The console is attached before the launch is reported finished. No project is named, and the
    // track count of 0 confirms the empty show before any button is judged.
    console.attach(controller);
    controller.lifecycle().didFinishLaunching();
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.show().totalNumberOfTracks(), 0);
    MasterToolbar* toolbar = window.masterToolbar();
    // Takes a picture of the disabled control, enables it for a second picture and compares the
    // two: equal pictures would mean the user cannot see that it is out of use. The item is
    // disabled again at the end, so the click that follows meets it in its real state.
    const auto expectDisabledLook = [](BarButtonItem* item, QWidget* view) {
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(item->isEnabled());
        const QImage disabled = view->grab().toImage();
        item->setEnabled(true);
        EXPECT_NE(view->grab().toImage(), disabled) << "drawn as out of use";
        item->setEnabled(false);
    };
    // No popover and no cover flow is what counts as nothing happening here. Other effects are
    // checked by the caller, such as the toolbar keeping its Master items.
    const auto expectNothingHappens = [&](QWidget* view) {
        WindowPointer::clickOn(*view);
        QCoreApplication::processEvents();
        EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
        EXPECT_FALSE(console.cues().coverFlow->isShown());
    };
    for (BarButtonItem* item : {toolbar->editButton(), toolbar->coverFlowButton()}) {
        expectDisabledLook(item, toolbar->viewForItem(item));
        expectNothingHappens(toolbar->viewForItem(item));
        EXPECT_EQ(toolbar->shownItemSet(), MasterToolbar::ItemSet::Master);
    }
    EXPECT_EQ(screensDisagree(), "");

    SegmentedControl* modes = toolbar->masterSegmentedControl();
    // Segment 1 is the second one, as segments count from 0. Its centre is mapped to window
    // coordinates because the click is sent to the window.
    WindowPointer::click(*window.window(), modes->mapTo(window.window(), modes->rectForSegment(1).center()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(console.cues().stackPlay->view()->isVisible()) << "the stack pane shows";
    MasterPlayViewController& stacks = *console.cues().stackPlay.get();
    expectDisabledLook(stacks.controls().midiLearnButton, stacks.controls().midiLearnItemButton);
    expectNothingHappens(stacks.controls().midiLearnItemButton);
    EXPECT_EQ(screensDisagree(), "");
}

// A show of tracks without cues has nothing to show in the cover flow.
TEST_F(ConsoleShowFollowTest, AShowWithoutCuesLeavesTheCoverFlowButtonDisabled)
{
    launchWithProject(controller, console, kSmallRig);
    std::optional<ProjectFile> file = ProjectFile::read(projectPath(kSmallRig));
    ASSERT_TRUE(file);
    // Scenes, playback stacks and the last edited cue are all cleared, so that nothing in the
    // written project still refers to a cue. The tracks stay, and the check on the Edit button
    // depends on them.
    file->cueScenes.clear();
    file->playbackStacks.clear();
    file->lastSelectedEditableCue = nullptr;
    QFile noCues(projectPath(QStringLiteral("No Cues")));
    ASSERT_TRUE(noCues.open(QIODevice::WriteOnly));
    noCues.write(file->archivedData());
    // Closing flushes the data to disk before the console reads the file.
    noCues.close();

    // The button has to be enabled first, or finding it disabled later would not show that opening
    // the project changed it.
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
    launchWithProject(controller, console, kSmallRig);
    const TrackPtr track = openFirstTrackDetail();
    ASSERT_TRUE(track);
    const auto channelsBefore = track->channels();

    // No track is handed to this presenter, only the popovers and the shared state, so the track
    // detail has to be opened before it.
    FixtureBrowserPresenter fixtures(window.popovers(), controller.state());
    fixtures.present(FixtureBrowserPresenter::LoadIntoTrack, window.masterToolbar(), QRect(500, 0, 1, 40));
    OutputChannelsOpenViewSubController& browser = *fixtures.browser();
    QCoreApplication::processEvents();
    // The order matters: each tap leads to the level that the next one searches.
    tapRow(browser, QStringLiteral("Quillbeam"));
    tapRow(browser.modelsLevel(), QStringLiteral("Dimmer Pack 4"));
    tapRow(browser.fixturesLevel(), QStringLiteral("Dimmer Pack 4 Single"));

    // Without this check the grid comparison below would also pass if the track had kept its old
    // list.
    ASSERT_NE(track->channels(), channelsBefore) << "the fixture replaced the channel list";
    EXPECT_EQ(console.patch().trackDetail->channelsViewController()->gridView()->content(), track->channels());
    EXPECT_EQ(screensDisagree(), "");
}
// Closed and opened again, the panel's channel grid shows the page it was left on.
TEST_F(ConsoleShowFollowTest, TheTrackDetailReopensOnTheGridPageItWasLeftOn)
{
    launchWithProject(controller, console, kSmallRig);
    ASSERT_TRUE(openFirstTrackDetail());
    TrackDetailPresenter& detail = *console.patch().trackDetail.get();
    Button* pageForward = nullptr;
    // The button is found by its caption, a right-pointing triangle. If none carries it the
    // pointer stays null and the assertion below stops the test.
    for (Button* button : detail.trackInfoView()->channelsControlsView()->findChildren<Button*>()) {
        if (button->currentTitle() == QStringLiteral("\u25B6"))
            pageForward = button;
    }
    ASSERT_NE(pageForward, nullptr);
    WindowPointer::clickOn(*pageForward);
    const int page = detail.channelsViewController()->gridView()->startChannel();
    // Channel numbers start at 1, so a greater first channel proves that the page turned. On the
    // first page, a panel that forgot its place would pass too.
    ASSERT_GT(page, 1) << "the grid turned a page";

    WindowPointer::clickOn(*window.masterToolbar()->trackDetailBackButton());
    QCoreApplication::processEvents();
    // The panel must really have closed, or the second opening would prove nothing about what it
    // remembers.
    ASSERT_FALSE(detail.isShowing());
    ASSERT_TRUE(openFirstTrackDetail());
    EXPECT_EQ(detail.channelsViewController()->gridView()->startChannel(), page);
    EXPECT_EQ(screensDisagree(), "");
}

// A cue step from the remote reaches the open track detail: the panel is titled with the cue its
// edits now go to and carries that cue's lock.
TEST_F(ConsoleShowFollowTest, ARemoteCueStepRetitlesAndLocksTheOpenTrackDetail)
{
    launchWithProject(controller, console, kSmallRig);
    // The order of recording sets the direction of the steps: the second cue is left selected, so
    // "previous" leads to the first and "next" leads back.
    const CuePtr first = recordCue();
    const CuePtr second = recordCue();
    ASSERT_TRUE(first && second && first != second);
    // Only one of the two cues is locked, so each step has to change the panel's lock.
    first->setIsLocked(true);
    const TrackPtr track = openFirstTrackDetail();
    ASSERT_TRUE(track);
    const QString trackName = track->name().value_or(QString());
    // The title is the track's name with the cue's in brackets: a track "Front" and a cue "Dawn"
    // give "Front (Dawn)". Giving arg both names at once keeps a percent sign in the first from
    // being taken for a placeholder.
    ASSERT_EQ(controller.screens().mainWindow->trackTitle(),
        QStringLiteral("%1 (%2)").arg(trackName, second->name().value_or(QString())));

    // Starts the OSC input on construction and unsubscribes when the test body ends, while the
    // fixture's controller still exists.
    const ConsoleRemote remote(controller);
    // Sending over UDP brings no answer, so the selected cue itself is the sign that the command
    // arrived.
    ASSERT_TRUE(remote.command("previous", [&] { return controller.state().selection.selectedCue == first; }));
    EXPECT_EQ(controller.screens().mainWindow->trackTitle(),
        QStringLiteral("%1 (%2)").arg(trackName, first->name().value_or(QString())));
    EXPECT_TRUE(console.patch().trackDetail->isLocked());
    EXPECT_EQ(screensDisagree(), "");

    // Stepping back to the unlocked cue shows that the lock is also taken off, not only put on.
    ASSERT_TRUE(remote.command("next", [&] { return controller.state().selection.selectedCue == second; }));
    EXPECT_FALSE(console.patch().trackDetail->isLocked());
    EXPECT_EQ(screensDisagree(), "");
}

// The level keypad left open on a track shows the level of the cue a remote step recalled.
TEST_F(ConsoleShowFollowTest, ARemoteCueStepReloadsTheOpenKeypad)
{
    launchWithProject(controller, console, kSmallRig);
    MixerDetailView* column = window.mixerView()->detailViews().front();
    const TrackPtr track = column->representedItem();
    // A level to record and the text the keypad should show for it.
    struct Look {
        float power;
        QString shown;
    };
    const Look looks[] = {{0.0f, QStringLiteral("0")}, {200.0f, QStringLiteral("200")}};
    std::vector<CuePtr> cues;
    for (const Look& look : looks) {
        // The level is set before the cue is recorded, so cues[0] holds 0 and cues[1] holds 200.
        // The second is still selected when the keypad opens, which is why it first shows 200.
        track->setPower(look.power);
        cues.push_back(recordCue());
    }
    WindowPointer::clickOn(*column->powerLabel());
    TrackValueEnterView* keypad = console.mixer().valueEditor->keypad();
    ASSERT_NE(keypad, nullptr) << "a tap in the value box opens the keypad";
    ASSERT_EQ(keypad->valueLabel()->text(), looks[1].shown);

    const ConsoleRemote remote(controller);
    ASSERT_TRUE(remote.command("previous", [&] { return controller.state().selection.selectedCue == cues[0]; }));
    // Checked before the label is read again: had the step closed or replaced the keypad, the old
    // pointer could no longer be used.
    ASSERT_EQ(console.mixer().valueEditor->keypad(), keypad);
    EXPECT_EQ(keypad->valueLabel()->text(), looks[0].shown);
    EXPECT_EQ(screensDisagree(), "");
}

// The pads of the current page whose cues are recorded from the tracks, in page order.
std::vector<CueSceneDetailView*> padsOfTrackCues(MainWindow& window)
{
    std::vector<CueSceneDetailView*> pads;
    for (CueSceneDetailView* pad : window.cuePagesGrid()->findChildren<CueSceneDetailView*>()) {
        const CuePtr cue = pad->representedItem();
        // Visibility leaves out pads that are not on show, and the null check comes before cueType
        // so that a pad without a cue is passed over.
        if (pad->isVisible() && cue && cue->cueType() == QTXOstrellaCue::FromTracks)
            pads.push_back(pad);
    }
    return pads;
}

// A pad tapped while the track detail slides in over the cue pages makes its cue the one the
// detail edits, and the detail's title names it.
TEST(ConsoleTrackDetailSlide, APadTappedWhileTheDetailSlidesInRetitlesIt)
{
    // Declared before the launch, so the console starts under the hand-driven clock and is gone
    // before that clock is.
    ManualScreenTime time;
    // Animations run at their normal length here, since with instant ones there would be no moment
    // at which the detail is still sliding in.
    ConsoleLaunch launch({.settings = {kCuePagesShown}, .animationsInstant = false});
    QWidget& window = *launch.window.window();
    const std::vector<CueSceneDetailView*> pads = padsOfTrackCues(launch.window);
    ASSERT_GE(pads.size(), size_t(2));
    const CuePtr first = pads[0]->representedItem();
    const CuePtr second = pads[1]->representedItem();
    WindowPointer::clickOn(*pads[0]);
    // Lets the tap and whatever it set moving finish, so that the first cue is settled as the
    // edited one before the detail opens.
    time.advance(1.0);
    ASSERT_EQ(launch.controller.show().lastSelectedEditableCue, first);

    MixerDetailView* column = launch.window.mixerView()->detailViews().front();
    const QPoint note = WindowPointer::centreInWindow(*column->postItView());
    // No screen time passes between these two clicks, so they count as a double tap.
    WindowPointer::click(window, note);
    WindowPointer::click(window, note);
    // A short moment into the slide: the detail already counts as showing, while the second pad
    // can still be tapped.
    time.advance(0.05);
    ASSERT_TRUE(launch.console.patch().trackDetail->isShowing());
    WindowPointer::click(window, WindowPointer::centreInWindow(*pads[1]));
    // Lets the slide run out, so the title is read after the panel has come to rest.
    time.advance(1.0);

    ASSERT_EQ(launch.controller.show().lastSelectedEditableCue, second);
    const QString trackName = column->representedItem()->name().value_or(QString());
    // Compared as standard strings so that a mismatch is printed as readable text.
    EXPECT_EQ(launch.controller.screens().mainWindow->trackTitle().toStdString(),
        QStringLiteral("%1 (%2)").arg(trackName, second->name().value_or(QString())).toStdString());
    EXPECT_EQ(ScreenConsistency(launch.controller, launch.console).report(), "");
    // There is no fixture with a TearDown here, so the test stops the timer itself.
    launch.controller.stopOutputTimer();
}
} // namespace
