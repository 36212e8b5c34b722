/*
 * Checks the exchange of content between cues and live tracks: recording tracks into a cue,
 * applying a cue to the tracks, building its DMX frame, refreshing all cues and taking snapshots
 * of a group. Recording walks the tracks in order and fills levels, statuses and colours; applying
 * walks them the same way and then builds the frame from the tracks. The dirty flag ties these
 * together, because recording and frame building skip a clean cue. The tests work directly on the
 * show data, with mocks for the mixer and the main window.
 */
#include "ShowFixtures.h"
#include "core/ShowScreens.h"
#include "show/ShowData.h"

using namespace ShowFixtures;
using ::testing::_;
using ::testing::NiceMock;

namespace {

class CueTrackContentTest : public ::testing::Test {
protected:
    CueTrackContentTest()
    {
        show.frameWriter = &writer;
        show.setViews(views);
    }

    // [dimmer D at 128 blacked out, X/Y P at 20/80 soloed, colour C at 255 red to blue]
    void useExampleTracks(int xyType = QTXOstrellaOutTrack::XY8Bit)
    {
        d->setIsBlackout(true);
        // A new track replaces the fixture's own P so that its type can vary, while D and C stay
        // the same objects.
        p = xyTrack(20, 80, xyType);
        p->setIsSolo(true);
        show.trackItems = {d, p, c};
    }

    CuePtr recorded(const QString& name = "Cue 1")
    {
        CuePtr result = cue(name);
        // Must come before the update, which leaves a clean cue untouched and would return empty
        // lists.
        result->setIsDirty(true);
        content().updateLevelDataForCue(result);
        return result;
    }

    CueTrackContent& content() { return show.cueContent(); }

    ShowData show;
    LevelFrameWriter writer;
    NiceMock<MockMixer> mixer;
    NiceMock<MockMainWindow> mainWindow;
    MixerScreen* mixerSlot = &mixer;
    MainWindowScreen* mainWindowSlot = &mainWindow;
    // Members are initialised in the order they are declared, so the show and both pointers have
    // to stand above this one.
    ShowScreens views{show, ScreenLink(mixerSlot), ScreenLink(mainWindowSlot)};
    TrackPtr d = dimmer(128, 3), p = xyTrack(20, 80), c = colorTrack(255);
};

TEST_F(CueTrackContentTest, RecordingTakesLevelsStatusesAndColourPairsByTrackIndex)
{
    // Both X/Y types must give the same lists: the wider type still records two levels, not more.
    for (int xyType : {QTXOstrellaOutTrack::XY8Bit, QTXOstrellaOutTrack::XY16Bit}) {
        useExampleTracks(xyType);
        const CuePtr result = recorded();
        EXPECT_EQ(levels(result), (std::vector<float>{128, 20, 80, 255}));
        EXPECT_EQ(statuses(result), (std::vector<int>{1, 2, 0}));
        EXPECT_EQ(colorKeys(result), (std::map<QString, float>{{"2", 1.0f}}));
        EXPECT_EQ(result->trackColors()->at("2").second, kBlue);
        // Recording fills the lists but does not build the frame, so the flag has to stay set for
        // the frame refresh that clears it.
        EXPECT_TRUE(result->isDirty());
    }
}

TEST_F(CueTrackContentTest, RecordingLeavesACleanCueAlone)
{
    useExampleTracks();
    const CuePtr clean = cue("Cue 1");
    content().updateLevelDataForCue(clean);
    EXPECT_TRUE(levels(clean).empty());
}

TEST_F(CueTrackContentTest, SoloWinsOverBlackout)
{
    d->setIsSolo(true);
    d->setIsBlackout(true);
    show.trackItems = {d};
    const CuePtr result = recorded();
    // The status list has one number per track and cannot hold both states, so solo (2) is kept
    // and blackout (1) is dropped.
    EXPECT_EQ(statuses(result), std::vector<int>{2});
    d->setIsSolo(false);
    // Blackout is still on at this point. Applying status 2 has to switch it off as well as turn
    // solo back on.
    content().updateTrackLevelsForCue(result, true);
    EXPECT_TRUE(d->isSolo());
    EXPECT_FALSE(d->isBlackout());
}

TEST_F(CueTrackContentTest, ApplyingPutsTheRecordedValuesBackOnTheTracks)
{
    useExampleTracks();
    const CuePtr result = recorded();
    // Every value is moved away from the recorded one, so the checks below cannot pass on values
    // that were simply left in place.
    d->setPower(0);
    d->setIsBlackout(false);
    p->setXroughPower(0);
    p->setYroughPower(0);
    p->setIsSolo(false);
    c->setPower(0);
    c->setStartColor(kBlue);

    EXPECT_CALL(mixer, updateTrackInfoForTrack(_)).Times(3);
    content().updateTrackLevelsForCue(result, false);
    EXPECT_EQ(d->power(), 128.0f);
    EXPECT_TRUE(d->isBlackout());
    EXPECT_EQ(p->xroughPower(), 20.0f);
    EXPECT_EQ(p->yroughPower(), 80.0f);
    EXPECT_TRUE(p->isSolo());
    EXPECT_EQ(c->power(), 255.0f); // its entries start at level position 3
    EXPECT_EQ(c->startColor(), kRed);

    EXPECT_CALL(mixer, updateTrackInfoForTrack(_)).Times(0);
    // With true the same content is applied without telling the mixer about each track.
    content().updateTrackLevelsForCue(result, true);
}

TEST_F(CueTrackContentTest, ApplyingRebuildsTheFrameFromTheLiveTracks)
{
    show.trackItems = {d};
    const CuePtr input = cue("Input", QTXOstrellaCue::FromDMXInput);
    // The live dimmer is at 128 and the cue holds 100. Finding 100 in the frame shows that the
    // level reaches the track first and the frame is built from the track afterwards.
    input->trackLevels()->push_back(100);
    input->trackStatuses()->push_back(0);
    content().updateTrackLevelsForCue(input, true);
    EXPECT_EQ(input->cueType(), QTXOstrellaCue::FromTracks);
    EXPECT_EQ(input->dmxdata()[2], 100);
    EXPECT_EQ(input->numberOfChannels(), 3);
}

TEST_F(CueTrackContentTest, ALockedCueShowsTheLockAndClosesTheValueEditor)
{
    show.trackItems = {d};
    const CuePtr result = recorded();
    result->setIsLocked(true);
    EXPECT_CALL(mixer, setShowsLockedView(true));
    EXPECT_CALL(mainWindow, dismissValueEditorPopover());
    content().updateTrackLevelsForCue(result, true);

    // The lock view is set on each apply, so an unlocked cue hides it again; the value editor is
    // closed for a locked cue alone.
    result->setIsLocked(false);
    EXPECT_CALL(mixer, setShowsLockedView(false));
    EXPECT_CALL(mainWindow, dismissValueEditorPopover()).Times(0);
    content().updateTrackLevelsForCue(result, true);
}

TEST_F(CueTrackContentTest, ListsCutShortApplyWhatTheyHold)
{
    useExampleTracks();
    const TrackPtr extra = dimmer(7);
    show.trackItems.push_back(extra);
    const CuePtr damaged = cue("Damaged");
    *damaged->trackLevels() = {1, 2}; // D and X of P only
    *damaged->trackStatuses() = {0};
    // D takes level 1 and X takes 2. Y would need position 2 and C position 3, both past the end,
    // so they keep 80 and 255. An absent status counts as 0 and is applied, which is why P loses
    // its solo.
    content().updateTrackLevelsForCue(damaged, true);

    EXPECT_EQ(d->power(), 1.0f);
    EXPECT_EQ(p->xroughPower(), 2.0f);
    EXPECT_EQ(p->yroughPower(), 80.0f);
    EXPECT_EQ(c->power(), 255.0f);
    EXPECT_EQ(c->startColor(), kRed); // no colour entry: colours kept
    EXPECT_EQ(extra->power(), 7.0f);
    EXPECT_FALSE(p->isSolo());
    EXPECT_EQ(statuses(damaged), (std::vector<int>{0, 0, 0, 0})); // padded as tracks are reached
}

TEST_F(CueTrackContentTest, EmptyListsApplyNothingButTheFrameIsStillBuilt)
{
    show.trackItems = {d};
    const CuePtr empty = cue("Empty", QTXOstrellaCue::Frozen);
    // With no levels to apply the dimmer keeps 128, and that live value goes into the frame. The
    // cue becomes a tracks cue even though it was frozen.
    content().updateTrackLevelsForCue(empty, false);
    EXPECT_EQ(d->power(), 128.0f);
    EXPECT_EQ(empty->cueType(), QTXOstrellaCue::FromTracks);
    EXPECT_EQ(empty->dmxdata()[2], 128);
}

TEST_F(CueTrackContentTest, FrameRefreshBuildsOnlyDirtyTrackCuesAndClearsTheFlag)
{
    show.trackItems = {d};
    const CuePtr dirty = recorded();
    content().updateTrackDataForCue(dirty);
    EXPECT_FALSE(dirty->isDirty());
    EXPECT_EQ(dirty->dmxdata()[2], 128);

    const CuePtr frozen = cue("Frozen", QTXOstrellaCue::Frozen);
    frozen->setIsDirty(true);
    // A frozen cue loses its dirty flag too, but its frame must not be rebuilt from tracks it does
    // not depend on, so index 2 stays 0.
    content().updateTrackDataForCue(frozen);
    EXPECT_FALSE(frozen->isDirty());
    EXPECT_EQ(frozen->dmxdata()[2], 0);
}

// Refreshing passes each dirty cue through the live tracks; without an editable cue to load
// again, the tracks get back the values they held, so the faders and the stage stay put.
TEST_F(CueTrackContentTest, RefreshingAllCuesEndsWithTheEditableCueOrTheLiveValuesOnTheTracks)
{
    useExampleTracks();
    d->setPower(10);
    const CuePtr first = recorded("First");
    d->setPower(20);
    d->setIsBlackout(false);
    p->setXroughPower(60);
    const CuePtr second = recorded("Second");
    // The live values now differ from both cues (25 against 10 and 20), so a refresh that left
    // either cue on the tracks would be noticed.
    d->setPower(25);
    d->setIsBlackout(true);
    p->setXroughPower(40);
    show.cueScenes = {first, second};
    content().updateDataForAllCueScenes();
    EXPECT_EQ(d->power(), 25.0f);
    EXPECT_TRUE(d->isBlackout());
    EXPECT_EQ(p->xroughPower(), 40.0f);
    EXPECT_FALSE(first->isDirty() || second->isDirty());
    EXPECT_EQ(second->dmxdata()[2], 20); // built from the cue's own content
    EXPECT_EQ(first->dmxdata()[2], 0); // its dimmer is blacked out

    // With one track left, recording the first cue again gives a list of one level, while the
    // second cue still starts with its recorded 20.
    show.trackItems = {d};
    d->setIsBlackout(false);

    d->setPower(30);
    first->setIsDirty(true);
    second->setIsDirty(true);
    // The editable cue stands for what is on the tracks. It is therefore recorded from them before
    // other cues pass through, and loading it again at the end brings the dimmer back to 30.
    show.lastSelectedEditableCue = first;
    content().updateDataForAllCueScenes();
    EXPECT_EQ(d->power(), 30.0f);
    EXPECT_EQ(levels(first), std::vector<float>{30}); // recorded from the live tracks first
    EXPECT_EQ(second->dmxdata()[2], 20);
}

TEST_F(CueTrackContentTest, LoadingWithoutOutputDeactivatesTheOthers)
{
    const CuePtr editable = cue("Editable"), other = cue("Other"), input = cue("Input", QTXOstrellaCue::FromDMXInput);
    for (const CuePtr& each : {editable, other, input}) {
        each->setIsActive(true);
        each->setIsTracksetLoaded(true);
    }
    show.cueScenes = {editable, other, input};
    show.lastSelectedEditableCue = editable;

    content().loadCueSceneWithoutOutput(input);
    EXPECT_TRUE(input->isActive());
    EXPECT_FALSE(editable->isActive() || other->isActive());
    EXPECT_TRUE(editable->isTracksetLoaded()); // kept: the loaded cue has no track content
    EXPECT_FALSE(other->isTracksetLoaded());

    // This cue does have track content and takes over the tracks, so the editable cue can no
    // longer count as loaded.
    content().loadCueSceneWithoutOutput(other);
    EXPECT_FALSE(editable->isTracksetLoaded());
}

TEST_F(CueTrackContentTest, AGroupSnapshotRestoresEveryCueInPlace)
{
    const TrackPtr a = xyTrack(10, 20), b = dimmer(30);
    const GroupPtr g = group({a, b});
    show.trackItems = {c, g};
    const CuePtr one = recorded("One");
    a->setXroughPower(40);
    b->setPower(50);
    const CuePtr two = recorded("Two");
    show.cueScenes = {one, cue("Frozen", QTXOstrellaCue::Frozen), two};

    // The snapshot has one entry for each cue in the show, in the same order, and an empty one for
    // the frozen cue. The cue list must keep that order until the snapshot is put back.
    const GroupContentList snapshot = content().cueContentArrayFromMixerGroup(g);
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_TRUE(snapshot[1].isEmpty());
    EXPECT_EQ(snapshot[0].firstLevels, (std::vector<std::optional<float>>{10, 30}));
    // Both level lists run by group member. The dimmer has no second level, and the empty optional
    // keeps its place so that the lists stay aligned.
    EXPECT_EQ(snapshot[0].secondLevels, (std::vector<std::optional<float>>{20, std::nullopt}));

    *one->trackLevels() = {0, 0, 0, 0};
    content().setCueContentFromGroup(g, snapshot);
    // Position 0 belongs to the colour track outside the group and keeps the 0 written above; the
    // restore touches just the three positions of the group.
    EXPECT_EQ(levels(one), (std::vector<float>{0, 10, 20, 30})); // B's level after A's two
    EXPECT_EQ(levels(two), (std::vector<float>{255, 40, 20, 50}));

    EXPECT_TRUE(content().cueContentArrayFromMixerGroup(group({})).empty());
}
} // namespace
