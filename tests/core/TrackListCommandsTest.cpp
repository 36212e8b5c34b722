/*
 * Checks how rows of the track list are deleted, added and opened, with a real controller and with
 * mocks and recorders in place of its screens. A test lays out tracks and groups, then calls the
 * commands or posts a notification, and reads back the show, the selection, the cue levels and the
 * requests that reached the screens. Results are read right after the call or post, so the
 * commands have to finish their work before they return.
 */
#include "core/TrackListCommands.h"

#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/DoNothingScreens.h"
#include "show/NotificationNames.h"

using namespace ShowFixtures;
using ::testing::NiceMock;
using TrackTable = MainWindowScreen::TrackTable;

namespace {

class RecordedTrackList : public NoTrackListScreen {
public:
    void openGroup(const GroupPtr& group) override { opened.push_back(group); }
    bool showsGroupInMixer() const override { return showsGroup; }
    void finishEditListView() override { ++finishedEditing; }

    std::vector<GroupPtr> opened;
    // The answer handed to the commands when they ask whether the mixer shows a group; a test
    // switches it before it posts.
    bool showsGroup = false;
    int finishedEditing = 0;
};

class TrackListCommandsTest : public ControllerTest {
protected:
    TrackListCommandsTest()
    {
        Screens screens;
        screens.mixer = mixer;
        screens.cuePages = cuePages;
        screens.mainWindow = &mainWindow;
        screens.trackList = trackList;
        controller->registerScreens(screens);
    }

    TrackListCommands& commands() { return controller->trackList(); }

    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    RecordedTrackList trackList;
    // The X/Y track p takes two levels in a cue, each dimmer one. A cue recorded from a followed
    // by a group of p, b and c therefore holds {1, 20, 80, 2, 3}.
    TrackPtr a = dimmer(1), p = xyTrack(20, 80), b = dimmer(2), c = dimmer(3);
};

TEST_F(TrackListCommandsTest, DeletesKeepEveryCueAlignedWithItsTracks)
{
    struct Case {
        const char* what;
        TrackTable table;
        bool groupOpen;
        int row;
        // What remains of {1, 20, 80, 2, 3}: deleting p must take out both 20 and 80, leaving {1,
        // 2, 3}, or the later levels would slide onto the wrong tracks.
        std::vector<float> levelsLeft;
        // In the order the mixer must hear of them; a deleted group gives up its tracks from the
        // last to the first.
        std::vector<TrackPtr> deleted;
        size_t topLevelLeft;
        // Counted in g itself, which the test still holds once the group has left the show, so 0
        // means the group was emptied too.
        size_t groupLeft;
    };
    const Case cases[] = {
        {"top-level track", TrackTable::TracksAndGroups, false, 0, {20, 80, 2, 3}, {a}, 1, 3},
        {"group with its tracks, last first", TrackTable::TracksAndGroups, false, 1, {1}, {c, b, p}, 1, 0},
        {"track of the open group", TrackTable::GroupTracks, true, 0, {1, 2, 3}, {p}, 2, 2},
        // The tracks table decides even while a group is open.
        {"top-level row while a group is open", TrackTable::TracksAndGroups, true, 0, {20, 80, 2, 3}, {a}, 1, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Built anew for each case, because a case can take tracks out of the group.
        const GroupPtr g = group({p, b, c});
        setTracks({a, g});
        // A cue left from the case before would have levels for a shorter list of tracks.
        show().cueScenes.clear();
        const CuePtr recorded = addRecordedCue("Cue 1");
        selection().currentSelectedGroup = each.groupOpen ? g : nullptr;
        ::testing::InSequence order;
        for (const TrackPtr& track : each.deleted)
            EXPECT_CALL(mixer, deleteItem(track, true));
        // The sequence spans both mocks: the mixer must have dropped every track before the table
        // is told to remove the row.
        EXPECT_CALL(mainWindow, deleteTrackTableRow(each.table, each.row));
        commands().commitDelete(each.table, each.row);
        EXPECT_EQ(levels(recorded), each.levelsLeft);
        EXPECT_EQ(show().trackItems.size(), each.topLevelLeft);
        EXPECT_EQ(g->tracks()->size(), each.groupLeft);
        ::testing::Mock::VerifyAndClearExpectations(&mixer);
        ::testing::Mock::VerifyAndClearExpectations(&mainWindow);
    }
}

TEST_F(TrackListCommandsTest, AGroupKeepsLivingWhenItsLastTrackGoes)
{
    const GroupPtr g = group({p});
    setTracks({g});
    selection().currentSelectedGroup = g;
    // Both recorders have to exist before the delete to catch its posts.
    PostRecorder dirty(NotificationName::MarkCueDataDirty);
    PostRecorder output(NotificationName::OutputDataDidChange);
    EXPECT_CALL(mixer, regenerateLabels());
    // Wanted as soon as no track is left, even though the empty group still stands in the list.
    EXPECT_CALL(mixer, setShowsGetStartedView(true));
    EXPECT_CALL(mainWindow, showMasterToolbar());
    commands().commitDelete(TrackTable::GroupTracks, 0);
    EXPECT_EQ(show().trackItems, (TrackItemList{g}));
    EXPECT_EQ(selection().currentSelectedGroup, g);
    EXPECT_EQ(trackList.finishedEditing, 0) << "the list still has the group's row";
    EXPECT_EQ(dirty.posts.size(), 1u);
    EXPECT_EQ(output.posts.size(), 1u);
}

TEST_F(TrackListCommandsTest, DeletingTheLastRowLeavesEditModeAndMissingRowsDeleteNothing)
{
    setTracks({a});
    // Covers all four deletes below: the three that miss a row must not reach the table.
    EXPECT_CALL(mainWindow, deleteTrackTableRow).Times(1);
    commands().commitDelete(TrackTable::TracksAndGroups, 3);
    // This test opens no group, so the table of group tracks has no row 0.
    commands().commitDelete(TrackTable::GroupTracks, 0);
    commands().commitDelete(TrackTable::TracksAndGroups, -1);
    EXPECT_EQ(show().trackItems.size(), 1u);
    commands().commitDelete(TrackTable::TracksAndGroups, 0);
    EXPECT_TRUE(show().trackItems.empty());
    EXPECT_EQ(trackList.finishedEditing, 1);
}

TEST_F(TrackListCommandsTest, NewGroupsAreNamedByTheGroupsPresentAndOpen)
{
    setTracks({a});
    const GroupPtr first = commands().addNewEmptyGroup();
    const GroupPtr second = commands().addNewEmptyGroup();
    EXPECT_EQ(first->name(), "Group 1");
    EXPECT_EQ(second->name(), "Group 2");
    EXPECT_EQ(selection().currentSelectedGroup, second);
    EXPECT_EQ(trackList.opened, (std::vector<GroupPtr>{first, second}));
    // One group remains, and the next name is that count plus one, "Group 2" again; a running
    // counter would have given "Group 3".
    commands().commitDelete(TrackTable::TracksAndGroups, 1);
    EXPECT_EQ(commands().addNewEmptyGroup()->name(), "Group 2");
    EXPECT_EQ(commands().numberOfRows(TrackTable::TracksAndGroups), 3);
    EXPECT_EQ(commands().numberOfRows(TrackTable::GroupTracks), 0);
}

TEST_F(TrackListCommandsTest, DoubleTapOpensTheLastGroupHoldingTheTrack)
{
    const GroupPtr first = group({p}), second = group({b, p});
    setTracks({a, first, second});
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::ViewGroupDoubleTap, a);
    EXPECT_TRUE(trackList.opened.empty());
    // p is in both groups, and the later one in the show wins; a, in no group, opened nothing.
    center.post(NotificationName::ViewGroupDoubleTap, p);
    EXPECT_EQ(trackList.opened, (std::vector<GroupPtr>{second}));
    EXPECT_EQ(selection().currentSelectedGroup, second);
    // With a group already shown in the mixer, a double tap opens nothing more, so the count stays
    // at 1.
    trackList.showsGroup = true;
    center.post(NotificationName::ViewGroupDoubleTap, b);
    EXPECT_EQ(trackList.opened.size(), 1u);
}

TEST_F(TrackListCommandsTest, AConfirmedMixerDeleteOfATrackAlreadyGoneChangesNothing)
{
    RecordedAlerts alerts;
    Screens screens;
    screens.mixer = mixer;
    screens.mainWindow = &mainWindow;
    screens.alerts = &alerts;
    controller->registerScreens(screens);
    setTracks({a, b});
    NotificationCenter::defaultCenter().post(NotificationName::DeleteFromMixer, a);
    // The question about a is still unanswered when a goes by way of the table, which moves b up
    // to row 0.
    commands().commitDelete(TrackTable::TracksAndGroups, 0);
    EXPECT_CALL(mixer, setIsInEditMode).Times(0);
    ASSERT_EQ(alerts.presented.size(), 1u);
    // The late answer must look for a itself: deleting by the row it once had would now remove b.
    alerts.presented.back().answered(1);
    EXPECT_EQ(show().trackItems, (TrackItemList{b}));
}
} // namespace
