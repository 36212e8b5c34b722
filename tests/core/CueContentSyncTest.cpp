/*
 * Checks that the content recorded in cues stays in step with the track list when tracks are
 * inserted, appended, deleted, moved or change their layout. A cue holds flat lists: one level per
 * single-value track and two per X/Y track, one status per track, and colour pairs keyed by the
 * track's index as text, with groups counted member by member. Level positions and track indexes
 * therefore drift apart behind an X/Y track. The tests change tracks through the controller, the
 * sync object or a notification and then compare the cue's lists.
 */
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

using namespace ShowFixtures;
using ::testing::NiceMock;

namespace {

class CueContentSyncTest : public ControllerTest {
protected:
    CueContentSyncTest() { controller->registerScreens({.mixer = mixer, .mainWindow = &mainWindow}); }

    void insertTrack(int row, const TrackPtr& track)
    {
        // The sync call gets the track but no row, so the track has to stand in the list first for
        // its index and level position to be found there.
        show().trackItems.insert(show().trackItems.begin() + row, track);
        show().contentSync().addAndShiftMixerContentRight(track);
    }

    // The handlers have run by the time this returns, which is why the tests can compare a cue's
    // lists straight after it.
    void post(Topic<TrackPtr> topic, const TrackPtr& track) { NotificationCenter::defaultCenter().post(topic, track); }

    NiceMock<MockMixer> mixer;
    NiceMock<MockMainWindow> mainWindow;
    TrackPtr a = dimmer(1), p = xyTrack(20, 80), c = colorTrack(255);
};

TEST_F(CueContentSyncTest, InsertingATrackShiftsTheEntriesBehindIt)
{
    const TrackPtr b = colorTrack(2);
    setTracks({a, b});
    const CuePtr recorded = addRecordedCue("Cue 1");
    const CuePtr frozen = cue("Frozen", QTXOstrellaCue::Frozen);
    show().cueScenes.push_back(frozen);

    // The cue starts with levels {1, 2} and a colour at "1". The dimmer takes index 1, so the
    // colour entry moves to "2". Its value 1.0 stands for a red start colour; a blue one gives
    // 0.0.
    insertTrack(1, dimmer(9));
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 9, 2}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"2", 1.0f}}));

    insertTrack(0, xyTrack(30, 40));
    EXPECT_EQ(levels(recorded), (std::vector<float>{30, 40, 1, 9, 2}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"3", 1.0f}}));

    const TrackPtr blue = colorTrack(5, kBlue, kRed);
    blue->setIsBlackout(true);
    // Row 1 lies behind the X/Y track, which fills level positions 0 and 1. The new level
    // therefore goes to position 2 while its status goes to index 1, and the older colour entry
    // moves from "3" to "4".
    insertTrack(1, blue);
    EXPECT_EQ(levels(recorded), (std::vector<float>{30, 40, 5, 1, 9, 2}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"1", 0.0f}, {"4", 1.0f}}));
    // A frozen cue holds no track content, so the inserts must not start filling its lists.
    EXPECT_TRUE(levels(frozen).empty() && statuses(frozen).empty() && colorKeys(frozen).empty());
}

TEST_F(CueContentSyncTest, AppendingAddsEntriesAtTheEnd)
{
    setTracks({a});
    const CuePtr recorded = addRecordedCue("Cue 1");
    const TrackPtr appended = xyTrack(5, 6);
    setTracks({a, appended});
    show().contentSync().addMixerContentForTrack(appended);
    const GroupPtr g = group({colorTrack(7), dimmer(8)});
    show().trackItems.push_back(g);
    // The group enters the cue as its members: the colour track becomes index 2 and the dimmer
    // index 3. That makes four statuses but five levels, because the X/Y track counts twice.
    show().contentSync().addTrackToCues(g);

    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 5, 6, 7, 8}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"2", 1.0f}}));
}

TEST_F(CueContentSyncTest, DeletingATrackClosesTheGap)
{
    setTracks({a, p, c});
    const CuePtr recorded = addRecordedCue("Cue 1");
    EXPECT_CALL(mixer, deleteItem(p, true));
    EXPECT_CALL(mainWindow, reloadTrackTables());
    selection().itemToDelete = p;

    // P holds level positions 1 and 2 but a single status, so {1, 20, 80, 255} loses two entries,
    // the statuses lose one, and the colour key falls from "2" to "1".
    controller->removeItemFromMixerView(p);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, c}));
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 255}));
    EXPECT_EQ(statuses(recorded), (std::vector<int>{0, 0}));
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"1", 1.0f}}));
    EXPECT_FALSE(selection().itemToDelete);
    EXPECT_TRUE(recorded->isDirty()); // "MarkCueDataDirty" was posted
}

TEST_F(CueContentSyncTest, DeletingAGroupMemberKeepsTheGroup)
{
    const GroupPtr g = group({c});
    setTracks({a, g});
    const CuePtr recorded = addRecordedCue("Cue 1");
    // Removing the last member leaves an empty group in the list. It has no tracks to count, so
    // the cue keeps the level of A alone.
    controller->removeItemFromMixerView(c);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, g}));
    EXPECT_TRUE(g->tracks()->empty());
    EXPECT_EQ(levels(recorded), std::vector<float>{1});
    EXPECT_TRUE(colorKeys(recorded).empty());
}

TEST_F(CueContentSyncTest, MovingATrackCarriesItsEntries)
{
    struct Case {
        int from, to;
        std::vector<float> levels;
        std::vector<int> statuses;
        std::map<QString, float> colorKeys;
    };
    // Before each move the lists are {1, 20, 80, 255} and {0, 1, 2} with a colour at "2"; status 1
    // is blackout and 2 is solo. The target is the row the track ends up in, so moving row 0 to 2
    // gives the order P, C, A.
    const std::vector<Case> cases{
        {2, 0, {255, 1, 20, 80}, {2, 0, 1}, {{"0", 1.0f}}}, // colour C to the front
        {1, 2, {1, 255, 20, 80}, {0, 2, 1}, {{"1", 1.0f}}}, // X/Y P to the end, X before Y
        {0, 2, {20, 80, 255, 1}, {1, 2, 0}, {{"1", 1.0f}}},
    };
    for (const Case& each : cases) {
        setTracks({a, p, c});
        p->setIsBlackout(true);
        c->setIsSolo(true);
        // Each case needs a cue recorded from the restored order, without the one that the
        // previous case has rearranged.
        show().cueScenes.clear();
        const CuePtr recorded = addRecordedCue("Cue 1");
        controller->tableViewMoveRowAtIndexPath(each.from, each.to);
        EXPECT_EQ(levels(recorded), each.levels) << each.from << "->" << each.to;
        EXPECT_EQ(statuses(recorded), each.statuses) << each.from << "->" << each.to;
        EXPECT_EQ(colorKeys(recorded), each.colorKeys) << each.from << "->" << each.to;
        p->setIsBlackout(false);
        c->setIsSolo(false);
    }
}

TEST_F(CueContentSyncTest, MovingInsideAShownGroupMovesByFlattenedIndex)
{
    const TrackPtr b = dimmer(2);
    const GroupPtr g = group({p, b});
    setTracks({a, g});
    const CuePtr recorded = addRecordedCue("Cue 1");
    selection().currentSelectedGroup = g;
    // With a group selected, the rows count within that group. Rows 0 and 1 are flattened indexes
    // 1 and 2 because A comes first, so the pair {20, 80} and the level 2 change places behind
    // level 1.
    controller->tableViewMoveRowAtIndexPath(0, 1);
    EXPECT_EQ(*g->tracks(), (TrackList{b, p}));
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 2, 20, 80}));
}

TEST_F(CueContentSyncTest, MovingAGroupKeepsEveryCuesOwnValues)
{
    const TrackPtr b = dimmer(2);
    const GroupPtr g = group({p, b});
    setTracks({a, c, g});
    const CuePtr first = addRecordedCue("First");
    // The live tracks now differ from what the first cue holds. A move that recorded again from
    // the tracks would give that cue 50 and 60 in place of 20 and 2.
    p->setXroughPower(50);
    b->setPower(60);
    const CuePtr second = addRecordedCue("Second");
    EXPECT_CALL(mixer, setItems(::testing::_));

    controller->tableViewMoveRowAtIndexPath(2, 0);
    EXPECT_EQ(show().trackItems, (TrackItemList{g, a, c}));
    EXPECT_EQ(levels(first), (std::vector<float>{20, 80, 2, 1, 255}));
    EXPECT_EQ(levels(second), (std::vector<float>{50, 80, 60, 1, 255}));
    EXPECT_EQ(colorKeys(first), (std::map<QString, float>{{"3", 1.0f}}));
}

TEST_F(CueContentSyncTest, LayoutChangesReshapeTheTracksEntries)
{
    const TrackPtr b = dimmer(2);
    setTracks({a, b, c});
    const CuePtr recorded = addRecordedCue("Cue 1");

    // The type and powers are set before the post, because the handler is given just the track and
    // has to read the new layout from it. The single level 2 gives way to 30 and 70.
    b->setFixtureType(QTXOstrellaOutTrack::XY8Bit);
    b->setXroughPower(30);
    b->setYroughPower(70);
    post(NotificationName::AddTrackLevelforXY, b);
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 30, 70, 255}));

    b->setFixtureType(QTXOstrellaOutTrack::Intensity);
    post(NotificationName::RemoveTrackLevelforXY, b);
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 70, 255})); // the former Y stays

    c->setFixtureType(QTXOstrellaOutTrack::Intensity);
    post(NotificationName::RemoveTrackColorData, c);
    EXPECT_TRUE(colorKeys(recorded).empty());
    c->setFixtureType(QTXOstrellaOutTrack::ColorChanger);
    c->setStartColor(kBlue);
    post(NotificationName::AddTrackColorData, c);
    EXPECT_EQ(colorKeys(recorded), (std::map<QString, float>{{"2", 0.0f}}));

    b->setPower(99);
    // The count stays at three: 99 takes the place of the 70 left over from the X/Y layout instead
    // of going in beside it.
    post(NotificationName::AddTrackLevelforPower, b);
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 99, 255}));
    post(NotificationName::DeleteTrackLevelforPower, b);
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 255}));
}

TEST_F(CueContentSyncTest, ListsCutShortAndTracksOutsideTheListChangeNothingElse)
{
    setTracks({a, p, c});
    // Three tracks need four levels and three statuses. This cue has one of each, so everything
    // behind the entries of A is absent.
    const CuePtr damaged = cue("Damaged");
    *damaged->trackLevels() = {1};
    *damaged->trackStatuses() = {0};
    show().cueScenes.push_back(damaged);

    insertTrack(3, dimmer(4));
    // The entries of P would start at level position 1, already past the end of the list, so there
    // is nothing to move and nothing may be padded.
    controller->tableViewMoveRowAtIndexPath(1, 3);
    controller->removeItemFromMixerView(c);
    post(NotificationName::AddTrackLevelforXY, p);
    post(NotificationName::InsertTrackLevelforPower, dimmer(5)); // in no list
    controller->tableViewMoveRowAtIndexPath(0, 7); // no such row
    EXPECT_EQ(levels(damaged), std::vector<float>{1});
    EXPECT_EQ(statuses(damaged), std::vector<int>{0});
}
} // namespace
