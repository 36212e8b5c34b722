/*
 * Checks how a show numbers its tracks across groups, and how cues are named and replaced by name.
 * The index tests build small lists of tracks and groups and look positions up in both directions.
 * The naming tests fill the cue list, then ask for a free name or place a cue over its namesake.
 * Placing a cue and updating the playback stacks are two separate calls, and a replacement needs
 * both.
 */
#include "show/ShowData.h"

#include "ShowFixtures.h"
#include "show/TrackTree.h"

using namespace ShowFixtures;

namespace {

TEST(TrackIndexTest, GroupsContributeTheirTracksAtTheirPlace)
{
    ShowData show;
    const TrackPtr a = dimmer(0), b = dimmer(0), c = dimmer(0), d = dimmer(0);
    const GroupPtr g = group({b, c});
    // Flattened, this reads a, b, c, d at indices 0 to 3; the group itself takes no index.
    show.trackItems = {a, g, d};

    EXPECT_EQ(show.totalNumberOfTracks(), 4);
    EXPECT_EQ(show.totalNumberOfGroups(), 1);
    // Counts top-level entries, a group as one: a, g and d make 3, although there are 4 tracks.
    EXPECT_EQ(show.numberOfCurrentTracks(), 3);
    const TrackList expected{a, b, c, d};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(show.indexOfTrackObject(expected[index]), index);
        EXPECT_EQ(show.trackObjectAtIndex(index), expected[index]);
    }
    for (int outside : {-1, 4})
        EXPECT_EQ(show.trackObjectAtIndex(outside), nullptr) << outside;
    // A miss gives the number of tracks, not -1, so a caller has to compare the result with the
    // total before using it.
    EXPECT_EQ(show.indexOfTrackObject(dimmer(0)), 4); // not in the list
    EXPECT_EQ(show.indexOfTrackObject(nullptr), 4);

    show.trackItems.insert(show.trackItems.begin() + 1, group({})); // an empty group takes no index
    EXPECT_EQ(show.indexOfTrackObject(d), 3);
    EXPECT_EQ(show.totalNumberOfTracks(), 4);
    EXPECT_EQ(show.totalNumberOfGroups(), 2);
    // The empty group counts as an entry here, so the number rises from 3 to 4 while the track
    // total stays at 4.
    EXPECT_EQ(show.numberOfCurrentTracks(), 4);
}

TEST(TrackIndexTest, AnEmptyListHasNoTracks)
{
    ShowData show;
    EXPECT_EQ(show.totalNumberOfTracks(), 0);
    EXPECT_EQ(show.totalNumberOfGroups(), 0);
    EXPECT_EQ(show.trackObjectAtIndex(0), nullptr);
    // With no tracks the miss value is 0, which looks like a valid first index.
    EXPECT_EQ(show.indexOfTrackObject(dimmer(0)), 0);
}

TEST(TrackIndexTest, NullGroupMembersAndOtherEntriesStandForNoTrack)
{
    ShowData show;
    const TrackPtr a = dimmer(0), b = dimmer(0), c = dimmer(0);
    const GroupPtr g = group({nullptr, b, nullptr, c});
    // The list can also hold a cue, which is skipped like the null members: a, b and c get indices
    // 0, 1 and 2.
    show.trackItems = {a, g, std::make_shared<QTXOstrellaCue>()};

    EXPECT_EQ(TrackTree::tracksOf(g), (TrackList{b, c}));
    EXPECT_EQ(show.flattenedTracks(), (TrackList{a, b, c}));
    EXPECT_EQ(show.trackObjectAtIndex(1), b);
    EXPECT_EQ(show.indexOfTrackObject(c), 2);
    // Null is a miss even though the group contains null members, so the answer is the track
    // count, 3.
    EXPECT_EQ(show.indexOfTrackObject(nullptr), 3);
}

TEST(CueNamingTest, NextFreeNameCountsTheCuesAndAddsASuffixOnClashes)
{
    // The number is the cue count plus one, not the highest number in use. Two cues named "Cue 3"
    // and "Lights" give "Cue 3", which is taken, so "-1" is added; if that is taken too, the
    // suffix goes up to "-2".
    const std::vector<std::pair<QStringList, QString>> cases{
        {{}, "Cue 1"}, {{"Cue 1", "Cue 2", "Cue 3"}, "Cue 4"}, {{"Cue 3", "Lights"}, "Cue 3-1"},
        {{"Cue 4", "Cue 4-1", "Lights"}, "Cue 4-2"}, {{"Cue 2", "cue 3"}, "Cue 3"}, // names compare case-sensitively
    };
    for (const auto& [names, expected] : cases) {
        ShowData show;
        for (const QString& name : names)
            show.cueScenes.push_back(cue(name));
        EXPECT_EQ(show.nextAvailableCueName(), expected) << names.join(", ").toStdString();
    }
}

TEST(CueNamingTest, ACueTakesThePlaceOfTheCueWithItsName)
{
    ShowData show;
    CuePtr old = cue("Cue 1");
    old->setTransitionDurationIn(2.7f);
    old->setAssignedPicturePath(QStringLiteral("stage.png"));
    old->setIsActive(true);
    show.cueScenes = {cue("Intro"), old, cue("Outro")};
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(old));
    // This item refers to a different cue and must come through the replacement unchanged.
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(show.cueScenes[0]));
    show.playbackStacks = {stack};

    CuePtr replacement = cue("Cue 1");
    EXPECT_TRUE(show.placeCueScene(replacement));
    // Stack items refer to the old cue object themselves, so replacing it in the cue list does not
    // redirect them.
    show.replaceCueInStackItems(replacement);

    EXPECT_EQ(show.cueScenes, (CueList{show.cueScenes[0], replacement, show.cueScenes[2]}));
    EXPECT_EQ(replacement->transitionDurationIn(), 2.7f); // kept as it is, not cut to seconds
    EXPECT_EQ(replacement->assignedPicturePath(), "stage.png");
    EXPECT_TRUE(replacement->isActive());
    EXPECT_EQ((*stack->cues())[0]->cue(), replacement);
    EXPECT_EQ((*stack->cues())[1]->cue(), show.cueScenes[0]);

    // Without a namesake the cue is appended and the result is false, taking the list from 3 to 4.
    EXPECT_FALSE(show.placeCueScene(cue("Cue 2")));
    EXPECT_EQ(show.cueScenes.size(), 4u);
}

TEST(CueNamingTest, UnnamedCuesNeverMatch)
{
    ShowData show;
    CuePtr unnamed = cue("x");
    // Two empty optionals compare equal, so comparing names alone would take one unnamed cue for
    // the other. The second must be appended instead.
    unnamed->setName(std::nullopt);
    show.cueScenes = {unnamed};
    CuePtr another = cue("x");
    another->setName(std::nullopt);
    EXPECT_FALSE(show.placeCueScene(another));
    EXPECT_EQ(show.cueScenes.size(), 2u);
}
} // namespace
