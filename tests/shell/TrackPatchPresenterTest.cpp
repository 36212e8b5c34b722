/*
 * Covers how tracks get onto DMX channels and how that patch is edited afterwards, starting from
 * an empty show in a real console. Tracks are made through the add menu, opened in the detail view
 * by the notification a double tap posts, then changed through the type picker, the offset and
 * multiply panel, the group start panel and the layout panel. Most checks read a track's first and
 * last channel, and several go on to the frames of recorded cues, where DMX channel n sits at
 * index n - 1. Refused input is recognised by the message in a fake alert presenter and by the
 * corrected text left in the field.
 */
#include "patch/TrackPatchPresenter.h"

#include "ConsoleLaunch.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "cues/OpenVizDataViewController.h"
#include "engine/OutputState.h"
#include "patch/AddTrackModeViewController.h"
#include "patch/ColorModeChooserViewController.h"
#include "patch/GroupStartChannelViewController.h"
#include "patch/OffsetMultiplyViewController.h"
#include "patch/OutputChannelsLayoutTypeViewController.h"
#include "patch/OutputChannelsTypeViewController.h"
#include "patch/PatchAssembly.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/GroupToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/RenamePopover.h"
#include "shell/ToolbarMenus.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "show/TrackLayout.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PopUpTextFieldViewController.h"
#include "widgets/PopoverHost.h"
#include "widgets/PrefsSwitch.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using Kind = NewTrackPatch::Kind;
using T = KVDMXChannel;

// Alerts caught from before the launch on.
struct FakeAlerts {
    // Held in a base class of its own because bases are built in the order they are listed: this
    // one comes before ConsoleTest, so the presenter is in place before the console launches.
    FakeAlertPresenter alerts;
};

// An empty show in the real window; tracks come from the add menu.
class TrackPatchPresenterTest : public StillScreenTime, public FakeAlerts, public ConsoleTest {
protected:
    TrackPatchPresenterTest()
        : ConsoleTest({.project = {}, .windowShown = false})
    {
    }

    ShowData& show() { return controller.show(); }
    // The index runs through the whole show in order, with the tracks of a group counted at the
    // group's position. Adding to a group therefore shifts the indices of the tracks after it.
    TrackPtr track(int index) { return show().trackObjectAtIndex(index); }
    TrackDetailPresenter& detail() { return *console.patch().trackDetail.get(); }
    TrackPatchPresenter& patch() { return detail().patch(); }
    // Opens the track's detail view by posting what a double tap on its mixer column posts.
    void open(int index)
    {
        NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, track(index));
    }
    // First and last channel as a pair, with -1 for a value that is not set, so an unset end
    // cannot pass for channel 0.
    std::pair<int, int> range(int index)
    {
        return {track(index)->channelStart().value_or(-1), track(index)->channelEnd().value_or(-1)};
    }
    // The menu is fetched after the action, since masterAddAction is what brings it up. The
    // returned reference belongs to that opening and is not meant to be kept for the next one.
    ControlsAddMenuTableView& openAddMenu()
    {
        console.menus().addMenu->masterAddAction();
        return *console.menus().addMenu->addMenu();
    }
    // For the menu rows that ask for a mode: the first selection pushes the chooser and the second
    // makes the track. The ASSERT leaves only this helper, so a missing chooser is reported and
    // the calling test goes on without the track.
    void chooseMode(int section, int row, int mode)
    {
        openAddMenu().tableView()->selectRow(section, row);
        auto* chooser = dynamic_cast<AddTrackModeViewController*>(
            console.menus().addMenu->addMenuNavController()->topViewController());
        ASSERT_TRUE(chooser);
        chooser->tableView()->selectRow(0, mode);
    }
    // Empty when no alert has been shown, which keeps a failed expectation readable and avoids
    // using a null alert.
    QString lastAlertMessage() const { return alerts.lastAlert() ? alerts.lastAlert()->message() : QString(); }
};

TEST_F(TrackPatchPresenterTest, NewTracksAreNamedAndPatchedAfterTheHighestChannel)
{
    AddMenuPresenter& add = *console.menus().addMenu.get();
    add.addTrack(Kind::CustomLayout);
    add.addTrack(Kind::RGB);
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    // The group is put into the show by hand and then selected. The selection alone decides where
    // the next track goes.
    show().trackItems.push_back(group);
    controller.state().selection.currentSelectedGroup = group;
    add.addTrack(Kind::XYFine);
    controller.state().selection.currentSelectedGroup = nullptr;
    add.addTrack(Kind::CustomLayout);

    ASSERT_EQ(show().totalNumberOfTracks(), 4);
    EXPECT_EQ(track(0)->name(), QStringLiteral("Track 1"));
    // The spans follow one another by track size: a custom layout takes channel 1, RGB takes 2 to
    // 4, the fine X/Y track needs four channels and takes 5 to 8, and the last custom layout gets
    // 9.
    EXPECT_EQ(range(0), std::pair(1, 1));
    EXPECT_EQ((*track(0)->channels())[0]->type(), T::Power);
    EXPECT_EQ(track(1)->name(), QStringLiteral("Track 2"));
    EXPECT_EQ(range(1), std::pair(2, 4));
    ASSERT_EQ(group->tracks()->size(), 1u) << "with a group shown the track goes into it";
    EXPECT_EQ(group->tracks()->front()->name(), QStringLiteral("Track 3"));
    EXPECT_EQ(range(2), std::pair(5, 8));
    EXPECT_EQ(track(3)->name(), QStringLiteral("Track 4")) << "two tracks and a group at the top level";
    EXPECT_EQ(range(3), std::pair(9, 9));

    // With automatic patching off the new track is not placed after channel 9. It reads 1 to 1
    // although the first track is already there.
    UserDefaults::standard().setBool(SettingsKey::NewTrackAutoPatch, false);
    add.addTrack(Kind::CMY);
    EXPECT_EQ(range(4), std::pair(1, 1));
    EXPECT_EQ(track(4)->colorModeType(), 1);

    // A custom layout at the top level counts the top-level items; a track into a group, and
    // every colour or X/Y track, counts all tracks.
    controller.state().selection.currentSelectedGroup = group;
    // The show holds five tracks here, so the sixth name is used. It joins the group at index 3
    // and pushes the later tracks up by one.
    add.addTrack(Kind::XY);
    EXPECT_EQ(group->tracks()->back()->name(), QStringLiteral("Track 6"));
    controller.state().selection.currentSelectedGroup = nullptr;
    add.addTrack(Kind::CustomLayout);
    // Index 6 is the new last track. Its name repeats that of the track just put into the group,
    // because the two are numbered by different counts; names need not be unique.
    EXPECT_EQ(track(6)->name(), QStringLiteral("Track 6")) << "five items at the top level";
    add.addTrack(Kind::RGB);
    EXPECT_EQ(track(7)->name(), QStringLiteral("Track 8")) << "seven tracks in all";
}

TEST_F(TrackPatchPresenterTest, TheAddMenuGreysWhatCannotBeRecordedYet)
{
    // Input is switched off explicitly, so the second cue row is greyed for a known reason.
    UserDefaults::standard().setBool(SettingsKey::NodeInputEnabled, false);
    console.menus().addMenu->masterAddAction();
    ControlsAddMenuTableView* menu = console.menus().addMenu->addMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isGreyed(ControlsAddMenuTableView::NewCue, 0)) << "no tracks to record";
    EXPECT_TRUE(menu->isGreyed(ControlsAddMenuTableView::NewCue, 1)) << "no DMX input";
    EXPECT_EQ(menu->contentSizeForViewInPopover(), ControlsAddMenuTableView::kSize);

    // Choosing the plain track row creates the track at once and closes the popover, with no mode
    // chooser in between.
    menu->tableView()->selectRow(ControlsAddMenuTableView::NewTrack, 0);
    EXPECT_EQ(show().totalNumberOfTracks(), 1);
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    // Opened again so that the rows are judged against the show as it is now: with one track there
    // is something to record.
    console.menus().addMenu->masterAddAction();
    EXPECT_FALSE(console.menus().addMenu->addMenu()->isGreyed(ControlsAddMenuTableView::NewCue, 0));
}

TEST_F(TrackPatchPresenterTest, ThePickerTypesTheHeldChannelAndChecksTheConstantValue)
{
    console.menus().addMenu->addTrack(Kind::XY);
    open(0);
    // The notification carries the channel number counted from 1, so 7 is entry 6 of the track's
    // channel list.
    NotificationCenter::defaultCenter().post(NotificationName::DMXGridChanneltypeChange, 7);
    OutputChannelsTypeViewController* picker = patch().channelsTypeViewController();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), QStringLiteral("Channel 7"));
    EXPECT_EQ(picker->representedItem(), (*track(0)->channels())[6]);

    picker->selectRow(2);
    EXPECT_EQ((*track(0)->channels())[6]->type(), T::XFine) << "X/Y order on an 8-bit X/Y track";
    // The 8-bit X/Y track used channels 1 and 2. Typing channel 7 stretches the range up to it
    // even though 3 to 6 were left untyped.
    EXPECT_EQ(range(0), std::pair(1, 7));

    // This row takes a number as well, so the text field has to be visible before a value can be
    // entered.
    picker->selectRow(4);
    TextField* value = picker->textField();
    ASSERT_TRUE(value);
    EXPECT_FALSE(value->isHidden());
    // Above the range, below it and empty: each is refused with the same message, and
    // endKeyboardInput returns false.
    for (const char* refused : {"300", "-1", ""}) {
        value->setText(QString::fromLatin1(refused));
        EXPECT_FALSE(picker->endKeyboardInput()) << refused;
        EXPECT_EQ(lastAlertMessage(), QStringLiteral("Must be between 0 and 255"));
    }
    value->setText(QStringLiteral("1234"));
    // Four digits are refused, but the field is cut to its first three. The text is now 123, so
    // the same call succeeds the second time.
    EXPECT_FALSE(picker->endKeyboardInput());
    EXPECT_EQ(value->text(), QStringLiteral("123"));
    EXPECT_TRUE(picker->endKeyboardInput());
    EXPECT_EQ((*track(0)->channels())[6]->value(), 123);
    EXPECT_EQ((*track(0)->channels())[6]->type(), T::ConstantValue);
}

// The picker opens on the row of the channel's type, inside the popover's height.
TEST_F(TrackPatchPresenterTest, ThePickerOpensOnTheRowOfTheChannelsType)
{
    console.menus().addMenu->addTrack(Kind::RGB);
    open(0);
    // Pairs of channel and expected row: an RGB track has red, green and blue on channels 1 to 3,
    // and those types stand on rows 3 to 5.
    for (const auto& [channel, row] : {std::pair(1, 3), std::pair(2, 4), std::pair(3, 5)}) {
        NotificationCenter::defaultCenter().post(NotificationName::DMXGridChanneltypeChange, channel);
        GroupedTableView* table = patch().channelsTypeViewController()->tableView();
        // The table gets the popover's height less the navigation bar. If it were taller, a row
        // could count as visible while lying below the popover's edge.
        EXPECT_EQ(table->height(), OutputChannelsTypeViewController::kSize.height() - NavigationBar::kHeight);
        const TableViewCell* cell = table->cellForRow(0, row);
        ASSERT_TRUE(cell);
        // The row is in view when its top is not above the scrolled position and its bottom is not
        // below that position plus the table's height.
        EXPECT_GE(cell->y(), table->contentOffset().y()) << channel;
        EXPECT_LE(cell->geometry().bottom(), table->contentOffset().y() + table->height()) << channel;
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::Checkmark) << channel;
    }
}

TEST_F(TrackPatchPresenterTest, OffsetAndMultiplyRefusesAnInvalidFieldAndReplicatesAValidOne)
{
    console.menus().addMenu->addTrack(Kind::RGB);
    open(0);
    // The panel needs some view to point at, and any button from the channel controls will do.
    const auto buttons = detail().trackInfoView()->channelsControlsView()->findChildren<Button*>();
    ASSERT_FALSE(buttons.empty());
    Button* anchor = buttons.front();
    // One complete pass through the panel: open it, fill both fields and press OK. A refused pass
    // leaves the panel's fate open, so the next call starts by opening it again.
    const auto replicate = [&](const QString& start, const QString& count) {
        patch().offsetMultiply(anchor);
        OffsetMultiplyViewController* panel = patch().offsetMultiplyViewController();
        panel->startChannelField()->setText(start);
        panel->numFixturesField()->setText(count);
        patch().offsetMultiplyAction();
    };
    // In every pair one field is out of range and the other is good, so a check of one field alone
    // would let some of them through.
    for (const auto& [start, count] :
        {std::pair("0", "2"), std::pair("", "2"), std::pair("5", "0"), std::pair("513", "1")}) {
        // The alerts are not dismissed and pile up. Comparing with the count just before shows
        // that this one entry raised exactly one more.
        const int shown = int(alerts.visibleAlerts().size());
        replicate(QString::fromLatin1(start), QString::fromLatin1(count));
        EXPECT_EQ(int(alerts.visibleAlerts().size()), shown + 1) << start << " " << count;
        EXPECT_EQ(lastAlertMessage(), QStringLiteral("Must be between 1 and 512"));
        EXPECT_EQ(range(0), std::pair(1, 3));
    }
    // Return in either field only checks it: a bad entry alerts and is corrected, a good one
    // applies nothing until OK.
    patch().offsetMultiply(anchor);
    OffsetMultiplyViewController* panel = patch().offsetMultiplyViewController();
    for (TextField* field : {panel->startChannelField(), panel->numFixturesField()}) {
        // What is typed and what the field holds after Return. An empty field becomes 0, four
        // digits are cut to three, and 513 stays as typed although it was refused.
        for (const auto& [typed, left] : {std::pair("", "0"), std::pair("5120", "512"), std::pair("513", "513")}) {
            const int shown = int(alerts.visibleAlerts().size());
            field->setText(QString::fromLatin1(typed));
            field->pressReturn();
            EXPECT_EQ(int(alerts.visibleAlerts().size()), shown + 1) << typed;
            EXPECT_EQ(field->text(), QString::fromLatin1(left));
        }
        const int shown = int(alerts.visibleAlerts().size());
        field->setText(QStringLiteral("12"));
        field->pressReturn();
        EXPECT_EQ(int(alerts.visibleAlerts().size()), shown);
    }
    EXPECT_EQ(range(0), std::pair(1, 3));
    // Cancel discards the panel and the valid 12 left in both fields, so the track keeps channels
    // 1 to 3.
    patch().cancelOffsetMultiplyAction();
    EXPECT_FALSE(patch().offsetMultiplyViewController());
    EXPECT_EQ(range(0), std::pair(1, 3));

    // Three copies of a three-channel track from 508 would need 508 to 516. The part above 512 is
    // cut off, which leaves five channels.
    replicate(QStringLiteral("508"), QStringLiteral("3"));
    EXPECT_EQ(range(0), std::pair(508, 512));
    EXPECT_EQ(detail().channelsViewController()->gridView()->startChannel(), 508) << "the grid follows to the copies";
    EXPECT_EQ(detail().channelsViewController()->gridView()->content(), track(0)->channels());

    // Previous and Next step by the present length, now five: 508 - 5 gives 503 to 507, and Next
    // goes back to 508 to 512.
    patch().previousAction();
    EXPECT_EQ(range(0), std::pair(503, 507));
    patch().nextAction();
    EXPECT_EQ(range(0), std::pair(508, 512));
    patch().clearAllChannels();
    EXPECT_EQ(range(0), std::pair(1, 1));
    // After clearing there is no typed channel to move, so Next leaves the range at 1 to 1.
    patch().nextAction();
    EXPECT_EQ(range(0), std::pair(1, 1));
}
TEST_F(TrackPatchPresenterTest, TheGroupStartChannelMovesTheGroupOnReturnAndOnOK)
{
    GroupToolbar* toolbar = console.window().groupToolbar();
    QWidget* anchor = toolbar->viewForItem(toolbar->startChannelButton());
    // No group is selected yet, so the request ends in an alert and no panel is made.
    patch().setGroupStartChannel(anchor);
    EXPECT_EQ(
        alerts.lastAlert() ? alerts.lastAlert()->message() : QString(), QStringLiteral("Add some tracks to the group"));
    EXPECT_FALSE(patch().groupStartViewController());

    // This track is added before any group is selected and stays at the top level. It takes
    // channels 1 to 3 and serves as the one that must not move.
    console.menus().addMenu->addTrack(Kind::RGB);
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    show().trackItems.push_back(group);
    controller.state().selection.currentSelectedGroup = group;
    console.menus().addMenu->addTrack(Kind::RGB);
    console.menus().addMenu->addTrack(Kind::XY);
    ASSERT_EQ(range(1), std::pair(4, 6));
    ASSERT_EQ(range(2), std::pair(7, 8));

    patch().setGroupStartChannel(anchor);
    GroupStartChannelViewController* panel = patch().groupStartViewController();
    ASSERT_TRUE(panel);
    TextField* field = panel->startChannelField();
    EXPECT_EQ(field->text(), QStringLiteral("4")) << "the group's lowest start";
    field->setText(QString());
    field->pressReturn();
    // An empty entry is turned into 0, which is still below the lowest start, so the alert appears
    // as well.
    EXPECT_EQ(field->text(), QStringLiteral("0"));
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Must be between 1 and 512"));
    field->setText(QStringLiteral("101"));
    field->pressReturn();
    // The group moves as a block by the difference of the starts: from 4 to 101 is 97, so 4 to 6
    // becomes 101 to 103 and 7 to 8 becomes 104 to 105.
    EXPECT_EQ(range(1), std::pair(101, 103));
    EXPECT_EQ(range(2), std::pair(104, 105));
    EXPECT_EQ(range(0), std::pair(1, 3)) << "tracks outside the group stay";
    EXPECT_EQ(patch().groupStartViewController(), panel) << "the panel stays open";

    field->setText(QStringLiteral("510"));
    patch().setGroupStartChannelAction();
    EXPECT_EQ(range(1), std::pair(510, 512));
    // From 510 the first track just fits. The second would begin at 513, so no channel of it
    // remains, and the end one below the start marks an empty range.
    EXPECT_EQ(range(2), std::pair(513, 512)) << "what passes 512 is dropped";
    EXPECT_FALSE(patch().groupStartViewController());
}

// A group moved to another start takes its levels along in every cue recorded from the
// tracks: the stacks play the cues' frames, which must follow the move like the live output.
TEST_F(TrackPatchPresenterTest, AGroupMovedToAnotherStartMovesItInTheRecordedCues)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    show().trackItems.push_back(group);
    controller.state().selection.currentSelectedGroup = group;
    console.menus().addMenu->addTrack(Kind::CustomLayout);
    ASSERT_EQ(range(0), std::pair(1, 1));
    track(0)->setPower(200.0f);
    auto recorded = std::make_shared<QTXOstrellaCue>();
    recorded->setCueType(QTXOstrellaCue::FromTracks);
    // The cue is marked dirty and then given its levels and its track data from the show, so the
    // frame holds the live 200 before it joins the cue list.
    recorded->setIsDirty(true);
    show().cueContent().updateLevelDataForCue(recorded);
    show().cueContent().updateTrackDataForCue(recorded);
    show().cueScenes.push_back(recorded);
    ASSERT_EQ(recorded->dmxdata()[0], 200);

    GroupToolbar* toolbar = console.window().groupToolbar();
    patch().setGroupStartChannel(toolbar->viewForItem(toolbar->startChannelButton()));
    ASSERT_TRUE(patch().groupStartViewController());
    patch().groupStartViewController()->startChannelField()->setText(QStringLiteral("101"));
    patch().setGroupStartChannelAction();
    ASSERT_EQ(range(0), std::pair(101, 101));
    // The frame is read after the change to stacks mode, the moment at which the cues' frames
    // matter for the output.
    controller.output().changeOutputMode(OutputState::kStacksMode);

    // Both ends of the move are checked: channel 1 at index 0 has to be emptied and channel 101 at
    // index 100 has to carry the level. A copy that left the old value behind would light two
    // channels.
    EXPECT_EQ(recorded->dmxdata()[0], 0);
    EXPECT_EQ(recorded->dmxdata()[100], 200);
}

TEST_F(TrackPatchPresenterTest, TheTypePanelChangesTheTypeAndItsOptions)
{
    console.menus().addMenu->addTrack(Kind::RGB);
    const TrackPtr colour = track(0);
    // The panel is built on its own and not through the presenter, so it gets a navigation
    // controller here to push the colour mode list onto.
    auto panel = std::make_shared<OutputChannelsLayoutTypeViewController>(*controller.screens().alerts);
    panel->setRepresentedItem(colour);
    NavigationController navigation(panel);
    // Asking for the view and calling viewWillAppear by hand does what a popover would otherwise
    // do, so that the panel's fields exist before they are used.
    navigation.view();
    panel->viewWillAppear(false);
    ASSERT_TRUE(panel->rangeHiTextField());

    panel->tableView()->selectRow(1, 0);
    auto* modes = dynamic_cast<ColorModeChooserViewController*>(navigation.topViewController());
    ASSERT_TRUE(modes) << "Color Mode opens the colour mode list";
    modes->tableView()->selectRow(0, 1);
    EXPECT_EQ(colour->colorModeType(), 1);
    // Choosing a colour mode changes the track's setting alone. Channel 1 is still typed red, so
    // the existing patch is not rewritten.
    EXPECT_EQ((*colour->channels())[0]->type(), T::Red) << "the patched channels stay";
    navigation.popViewController(false);

    panel->tableView()->selectRow(0, 2);
    EXPECT_EQ(colour->fixtureType(), 4);
    ASSERT_TRUE(panel->fineControlSwitch());
    EXPECT_FALSE(panel->fineControlSwitch()->isOn());
    // The signal is emitted directly in place of a tap on the switch. The type goes from 4 to its
    // fine form 5.
    emit panel->fineControlSwitch()->touchUpInside();
    EXPECT_EQ(colour->fixtureType(), 5);
    // Fetched again from the panel, because the change rebuilds the row and the earlier switch is
    // no longer the one on show.
    ASSERT_TRUE(panel->fineControlSwitch());
    EXPECT_TRUE(panel->fineControlSwitch()->isOn()) << "the row made anew shows the fine type";

    panel->tableView()->selectRow(0, 0);
    EXPECT_EQ(colour->fixtureType(), 1);
    // Set above the limit entered below, so that lowering the limit has something to pull down.
    colour->setPower(250.0f);
    panel->rangeLoTextField()->setText(QStringLiteral("10"));
    panel->rangeHiTextField()->setText(QStringLiteral("2560"));
    panel->rangeHiTextField()->pressReturn();
    // 2560 is cut to three digits, and 256 is still one too many, so the alert appears although
    // the text was shortened.
    EXPECT_EQ(panel->rangeHiTextField()->text(), QStringLiteral("256"));
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Must be between 0 and 255"));
    panel->rangeHiTextField()->setText(QStringLiteral("200"));
    panel->rangeHiTextField()->pressReturn();
    EXPECT_EQ(colour->rangeHi(), 200.0f);
    // Accepting 200 as the upper limit also brings the track's power down from 250 to 200.
    EXPECT_EQ(colour->power(), 200.0f);
}

// Every cue holds one status per track and one level (two for X/Y) per track, whichever row
// of the menu made the track and wherever it went.
TEST_F(TrackPatchPresenterTest, ATrackFromTheAddMenuGetsOneEntryInEveryCue)
{
    using Menu = ControlsAddMenuTableView;
    openAddMenu().tableView()->selectRow(Menu::NewTrack, 0);
    // Both cues are recorded while the show has a single track, so their entries for the four
    // tracks that follow must come from the adding itself.
    controller.addCueFromTracksWithNextAvailableName();
    controller.addCueFromTracksWithNextAvailableName();
    openAddMenu().tableView()->selectRow(Menu::NewTrack, 0);
    chooseMode(Menu::NewTrack, 1, 0);
    openAddMenu().tableView()->selectRow(Menu::NewGroup, 0);
    ASSERT_TRUE(controller.state().selection.currentSelectedGroup) << "the new group is open";
    // With the new group open, the remaining two tracks go into it: an X/Y track and a second
    // colour changer.
    chooseMode(Menu::NewTrack, 2, 1);
    chooseMode(Menu::NewTrack, 1, 1);

    const TrackList tracks = show().flattenedTracks();
    ASSERT_EQ(tracks.size(), 5u);
    // Counted from the tracks themselves. Here it gives one, so a cue should have 5 statuses, 5 +
    // 1 = 6 levels and 2 colour entries.
    const auto xyTracks
        = std::ranges::count_if(tracks, [](const TrackPtr& each) { return TrackLayout::isXYTrack(*each); });
    ASSERT_EQ(show().cueScenes.size(), 2u);
    for (const CuePtr& cue : show().cueScenes) {
        EXPECT_EQ(cue->trackStatuses()->size(), tracks.size()) << cue->name().value_or(QString()).toStdString();
        EXPECT_EQ(cue->trackLevels()->size(), tracks.size() + size_t(xyTracks));
        EXPECT_EQ(cue->trackColors()->size(), 2u) << "one colour pair per colour changer";
    }
}

// A track added after a cue was recorded goes into the cue with its live values, and the
// cue's frame follows: the stacks play the cue as a recall in the mixer shows it, the new
// head centred rather than swung to 0, 0.
TEST_F(TrackPatchPresenterTest, ATrackAddedAfterACueIsInTheCuesFrame)
{
    console.menus().addMenu->addTrack(Kind::CustomLayout);
    controller.addCueFromTracksWithNextAvailableName();
    controller.addCueFromTracksWithNextAvailableName();
    ASSERT_EQ(show().cueScenes.size(), 2u);

    console.menus().addMenu->addTrack(Kind::XY);
    // The head takes channels 2 and 3, which are entries 1 and 2 of a cue's frame.
    ASSERT_EQ(range(1), std::pair(2, 3));
    controller.output().changeOutputMode(OutputState::kStacksMode);

    for (const CuePtr& cue : show().cueScenes) {
        SCOPED_TRACE(cue->name().value_or(QString()).toStdString());
        // 128 is the middle of an 8-bit channel, so a value of 0 here would mean the frame had
        // missed the track's live position.
        EXPECT_EQ(cue->dmxdata()[1], 128);
        EXPECT_EQ(cue->dmxdata()[2], 128);
    }
}

// "Empty Group" opens the new group; "From WYSIWYG" shows only when a project holds a report
// beside its pictures, and its picker turns the chosen report into cues.
TEST_F(TrackPatchPresenterTest, TheAddMenuMakesGroupsAndOffersVisualiserReports)
{
    using Menu = ControlsAddMenuTableView;
    openAddMenu().tableView()->selectRow(Menu::NewGroup, 0);
    ASSERT_EQ(show().trackItems.size(), 1u);
    EXPECT_EQ(controller.state().selection.currentSelectedGroup, show().trackItems.front());
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());

    // The visualiser folder comes from the data home, and the project is made inside it, so the
    // menu finds it by its ordinary search.
    const QString folder = DataHome::standard().visualiser();
    const QString project = QDir(folder).filePath(QStringLiteral("Stage"));
    ASSERT_TRUE(QDir().mkpath(project));
    // The file closes when the lambda returns, so the report is completely written before the
    // folder is searched.
    const auto write = [&project](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(project).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QDir(project).filePath(QStringLiteral("front.png"))));
    EXPECT_FALSE(Menu::hasWYSIWYGFiles(folder)) << "pictures without a report";
    EXPECT_EQ(openAddMenu().contentSizeForViewInPopover(), Menu::kSize);
    // Closed first, so that the next opening builds its rows after the report has been added.
    console.window().popovers().dismiss(false);
    // A tab-separated header and a single data line that names the picture saved above. One line
    // of data is what gives the one cue counted at the end.
    write(QStringLiteral("Stage.txt"),
        QByteArray("Channel\tImage\tFixture\tPosition\tUnit\n0\tfront.png\tPAR\tFront\t1\n"));
    EXPECT_TRUE(Menu::hasWYSIWYGFiles(folder));

    Menu& menu = openAddMenu();
    EXPECT_EQ(menu.contentSizeForViewInPopover(), Menu::kSizeWithWYSIWYG);
    // The order is deliberate: the loop ends with reports offered, which leaves the extra cue row
    // in place for the selection that follows.
    for (const bool withReports : {false, true}) {
        menu.setAvailability({true, true, withReports});
        EXPECT_LE(menu.tableView()->contentSize().height(), menu.view()->height())
            << "every row shows without scrolling, reports offered: " << withReports;
    }
    menu.tableView()->selectRow(Menu::NewCue, 2);
    OpenVizDataViewController* picker = console.menus().addMenu->vizDataPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(console.menus().addMenu->addMenuNavController()->topViewController(), picker);
    EXPECT_EQ(picker->items(), QStringList{QStringLiteral("Stage")});
    picker->searchBar()->setText(QStringLiteral("xyz"));
    EXPECT_EQ(picker->tableView()->cellForRow(0, 0)->textLabel()->text(), QStringLiteral("Stage"))
        << "not before Return";
    // The filter is applied on Return: "xyz" matches nothing and the first row is gone, while
    // "sta" finds "Stage" without regard to case.
    picker->searchBar()->pressReturn();
    EXPECT_FALSE(picker->tableView()->cellForRow(0, 0));
    picker->searchBar()->setText(QStringLiteral("sta"));
    picker->searchBar()->pressReturn();
    // Choosing the report reads it, adds the cue to the show and closes the popover.
    picker->tableView()->selectRow(0, 0);
    EXPECT_EQ(show().cueScenes.size(), 1u);
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
}

// Return in a rename pop-up: an empty name is refused and the old one comes back; any other
// name is taken as typed, and the track title names the cue being edited.
TEST_F(TrackPatchPresenterTest, TheTitleButtonsRenameTheTrackAndTheGroup)
{
    RenamePopover& rename = *console.menus().renamePopover.get();
    console.menus().addMenu->addTrack(Kind::CustomLayout);
    // The track has to be the open one, since the title button carries no track of its own.
    open(0);
    Button* trackTitle = console.window().masterToolbar()->trackTitleButton();
    rename.openTrackNameEditPopUp(trackTitle);
    ASSERT_TRUE(rename.trackTextFieldPopUp());
    TextField* field = rename.trackTextFieldPopUp()->nameField();
    field->setText(QString());
    field->pressReturn();
    EXPECT_EQ(lastAlertMessage(), QStringLiteral("Must be at least 1 character"));
    EXPECT_EQ(field->text(), QStringLiteral("Track 1")) << "the old name comes back";
    EXPECT_TRUE(rename.trackTextFieldPopUp()) << "the pop-up stays";

    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(QStringLiteral("Warm"));
    // The cue is set after the pop-up was opened, so the title must read it when the name is
    // accepted to come out as "Front (Warm)".
    show().lastSelectedEditableCue = cue;
    field->setText(QStringLiteral("Front"));
    field->pressReturn();
    EXPECT_EQ(track(0)->name(), QStringLiteral("Front"));
    EXPECT_EQ(trackTitle->titleForState(Button::Normal), QStringLiteral("Front (Warm)"));
    EXPECT_FALSE(rename.trackTextFieldPopUp());
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());

    // With no cue being edited the title is the bare name, without brackets.
    show().lastSelectedEditableCue = nullptr;
    rename.openTrackNameEditPopUp(trackTitle);
    rename.trackTextFieldPopUp()->nameField()->setText(QStringLiteral(" "));
    rename.trackTextFieldPopUp()->nameField()->pressReturn();
    EXPECT_EQ(track(0)->name(), QStringLiteral(" ")) << "a space is a name";
    EXPECT_EQ(trackTitle->titleForState(Button::Normal), QStringLiteral(" "));

    openAddMenu().tableView()->selectRow(ControlsAddMenuTableView::NewGroup, 0);
    // The new group is the selected one, and it is what the rename below applies to.
    const GroupPtr group = controller.state().selection.currentSelectedGroup;
    ASSERT_TRUE(group);
    Button* groupTitle = console.window().groupToolbar()->groupTitleButton();
    // The same call serves both titles. Given the group's button, it opens the group pop-up and
    // not the track one.
    rename.openTrackNameEditPopUp(groupTitle);
    ASSERT_TRUE(rename.groupTextFieldPopUp());
    // The field from the track pop-up must not be used any more, as that pop-up has closed, so the
    // variable is pointed at the group's field.
    field = rename.groupTextFieldPopUp()->nameField();
    field->setText(QString());
    field->pressReturn();
    // The refused empty entry is replaced by the group's current name and the pop-up stays open,
    // so the next entry can go into the same field.
    EXPECT_EQ(field->text(), group->name().value_or(QString()));
    field->setText(QStringLiteral("Truss"));
    field->pressReturn();
    EXPECT_EQ(group->name(), QStringLiteral("Truss"));
    EXPECT_EQ(groupTitle->titleForState(Button::Normal), QStringLiteral("Truss"));
    EXPECT_FALSE(rename.groupTextFieldPopUp());
}
} // namespace
