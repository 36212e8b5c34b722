/*
 * Checks the operations that move, copy, clear and scroll a track's patch, which is a type on each
 * of 512 channel records plus a stored first and last channel. Tests build a track with
 * patchedTrack(), run one ChannelPatch operation, and compare typedChannels() and range() with
 * what is expected. Both are compared because the stored range can disagree with the types, and
 * several tests set up just that.
 */
#include "patch/ChannelPatch.h"

#include "show/QTXOstrellaOutTrack.h"

#include <gtest/gtest.h>
#include <map>

namespace {
using T = KVDMXChannel;
using Channels = std::map<int, int>; // channel number -> type

// Patched records get a name and the value 77 unless a value is given, so a test can tell whether
// an operation kept, moved or reset them.
TrackPtr patchedTrack(const Channels& types, std::map<int, int> values = {})
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    for (const auto& [channel, type] : types) {
        const auto record = (*track->channels())[size_t(channel - 1)];
        record->setType(type);
        record->setName(QStringLiteral("named"));
        record->setValue(values.count(channel) ? values[channel] : 77);
    }
    // The types were written straight into the records, so the stored range has to be worked out
    // again before a test relies on it.
    ChannelPatch::updateChannelCount(*track);
    return track;
}

Channels typedChannels(const QTXOstrellaOutTrack& track)
{
    Channels typed;
    // The key is the number held by the record and not its position, so a record that was moved
    // without being renumbered shows up as a wrong channel.
    for (const auto& record : *track.channels())
        if (record->type().value_or(0) != T::None)
            typed[record->channel().value_or(0)] = record->type().value_or(0);
    return typed;
}

std::pair<int, int> range(const QTXOstrellaOutTrack& track)
{
    // A missing end reads as -1, which no expected range contains.
    return {track.channelStart().value_or(-1), track.channelEnd().value_or(-1)};
}

Channels block(int first, int last, int type = T::Power)
{
    Channels channels;
    for (int channel = first; channel <= last; ++channel)
        channels[channel] = type;
    return channels;
}

TEST(ChannelPatchTest, NextAndPreviousMoveTheBlockByItsLengthWithinTheUniverse)
{
    // The block's length runs from its first to its last typed channel, gaps included: red on 3
    // and blue on 5 is length 3, so they move to 6 and 8. 500 to 510 is length 11 and would land
    // on 511 to 521, of which 511 and 512 remain. Backward, the move is cut short at channel 1, so
    // 3 to 6 moves by 2 and not by 4.
    const struct {
        const char* name;
        Channels before;
        bool forward;
        Channels after;
        std::pair<int, int> range;
    } cases[] = {
        {"next", block(3, 6), true, block(7, 10), {7, 10}},
        {"next keeps the gaps", {{3, T::Red}, {5, T::Blue}}, true, {{6, T::Red}, {8, T::Blue}}, {6, 8}},
        {"next near the end keeps what fits", block(500, 510), true, block(511, 512), {511, 512}},
        {"next drops a block at 512", block(512, 512), true, {}, {1, 0}},
        {"previous", block(3, 6), false, block(1, 4), {1, 4}},
        {"previous stops at channel 1", block(1, 4), false, block(1, 4), {1, 4}},
        {"previous from far", block(200, 202), false, block(197, 199), {197, 199}},
    };
    for (const auto& c : cases) {
        const auto track = patchedTrack(c.before);
        // The result is true even where the block is already at channel 1 and stays there.
        EXPECT_TRUE(c.forward ? ChannelPatch::next(*track) : ChannelPatch::previous(*track)) << c.name;
        EXPECT_EQ(typedChannels(*track), c.after) << c.name;
        EXPECT_EQ(range(*track), c.range) << c.name;
    }
}

TEST(ChannelPatchTest, AMoveKeepsConstantValuesOnlyAndRenumbersFreshRecords)
{
    const auto track = patchedTrack({{4, T::ConstantValue}, {5, T::Red}}, {{4, 200}, {5, 90}});
    const auto old = track->channels();
    ASSERT_TRUE(ChannelPatch::next(*track));
    const auto& channels = *track->channels();
    // The move puts a new list in the track, so a list fetched before it no longer shows the
    // patch.
    EXPECT_NE(old, track->channels());
    // The block 4 to 5 moves by 2. The constant value 200 goes with its channel to 6, at index 5,
    // while the red channel's 90 starts again at 0 on channel 7.
    EXPECT_EQ(channels[5]->value(), 200);
    EXPECT_EQ(channels[6]->value(), 0);
    for (int i = 0; i < T::kUniverseSize; ++i) {
        EXPECT_EQ(channels[size_t(i)]->channel(), i + 1);
        EXPECT_EQ(channels[size_t(i)]->name(), QString());
    }
}

TEST(ChannelPatchTest, NothingTypedMakesNextAndPreviousDoNothing)
{
    const auto track = patchedTrack(block(3, 6));
    // Clearing removes the types and sets the range to 1 to 1. The records themselves stay, with
    // their names and values.
    ChannelPatch::clearAllChannels(*track, *track->channels());
    EXPECT_EQ(range(*track), std::pair(1, 1));
    EXPECT_EQ((*track->channels())[3]->value(), 77) << "values stay";
    EXPECT_EQ((*track->channels())[3]->name(), QStringLiteral("named")) << "names stay";
    const auto channels = track->channels();
    EXPECT_FALSE(ChannelPatch::next(*track));
    EXPECT_FALSE(ChannelPatch::previous(*track));
    // With nothing to move, the list is not even replaced.
    EXPECT_EQ(track->channels(), channels);
    EXPECT_EQ(range(*track), std::pair(1, 1));
}

// A stale start (a picker widening only one end after a clear) no longer throws the move off.
TEST(ChannelPatchTest, AMoveCountsFromTheFirstTypedChannelNotAStaleStart)
{
    const auto track = patchedTrack(block(5, 6));
    // Counted from the stored start, the block would be 1 to 6 and move by 6, to 11. Counted from
    // its first typed channel it is two long and moves to 7.
    track->setChannelStart(1);
    ASSERT_TRUE(ChannelPatch::next(*track));
    EXPECT_EQ(typedChannels(*track), block(7, 8));
}

TEST(ChannelPatchTest, OffsetAndMultiplyReplacesThePatchWithBackToBackCopies)
{
    // Copies follow each other at the patch's length, gaps included: length 3 from 10 puts the
    // second copy at 13. Four channels copied five times from 500 start at 500, 504, 508, 512 and
    // 516, so one channel of the fourth copy fits and the fifth is lost. The old patch goes: 20 to
    // 22 is empty after copying to 1.
    const struct {
        const char* name;
        Channels before;
        int start;
        int count;
        Channels after;
        std::pair<int, int> range;
    } cases[] = {
        {"two copies from 1", block(20, 22), 1, 2, block(1, 6), {1, 6}},
        {"copies past 512 are dropped", block(1, 4), 500, 5, block(500, 512), {500, 512}},
        {"start 512", block(1, 3), 512, 2, block(512, 512), {512, 512}},
        {"gaps repeat", {{1, T::Red}, {3, T::Blue}}, 10, 2, {{10, T::Red}, {12, T::Blue}, {13, T::Red}, {15, T::Blue}},
            {10, 15}},
        {"empty patch", {}, 40, 3, {}, {1, 0}},
    };
    for (const auto& c : cases) {
        const auto track = patchedTrack(c.before);
        ChannelPatch::offsetMultiply(*track, c.start, c.count);
        EXPECT_EQ(typedChannels(*track), c.after) << c.name;
        EXPECT_EQ(range(*track), c.range) << c.name;
    }
}

TEST(ChannelPatchTest, GroupShiftMovesEveryTrackByTheSameDistance)
{
    const auto a = patchedTrack(block(1, 3, T::ConstantValue), {{1, 11}, {2, 12}, {3, 13}});
    const auto b = patchedTrack(block(10, 12, T::Red), {{10, 50}});
    // The group starts at 1, its lowest patched channel, so a start of 101 moves every track by
    // 100 and keeps the distance between them.
    ChannelPatch::shiftGroup({a, b}, 101);
    EXPECT_EQ(typedChannels(*a), block(101, 103, T::ConstantValue));
    EXPECT_EQ(typedChannels(*b), block(110, 112, T::Red));
    // Index 101 is channel 102, which was channel 2 with value 12. Unlike next and previous, a
    // group shift carries values whatever the type.
    EXPECT_EQ((*a->channels())[101]->value(), 12);
    EXPECT_EQ((*b->channels())[109]->value(), 50) << "values of every type move";
    EXPECT_EQ(range(*b), std::pair(110, 112));
    // The track's own start channel goes along to the new first channel.
    EXPECT_EQ(b->startChannel(), 110);

    // The distance is now 505 - 101 = 404, which takes the second track's 110 to 514.
    ChannelPatch::shiftGroup({a, b}, 505);
    EXPECT_EQ(typedChannels(*a), block(505, 507, T::ConstantValue));
    EXPECT_EQ(typedChannels(*b), Channels{}) << "past 512 is dropped";
    // The start keeps the full shift while the end is held at 512, so the range is empty.
    EXPECT_EQ(range(*b), std::pair(514, 512));

    const auto unchanged = a->channels();
    // The group already starts at 505, so the distance is 0 and the list is left in place. The
    // second track has nothing typed any more and does not count.
    ChannelPatch::shiftGroup({a, b}, 505);
    EXPECT_EQ(a->channels(), unchanged);
    EXPECT_EQ(ChannelPatch::lowestStart({}), 512);
}

// The group's start is where its patch starts: a track with nothing patched (new with
// auto-patch off, or cleared), or one whose stored start lies before its first typed channel
// (typed through the picker after a clear), neither drags the start shown down nor moves the
// group by more than the operator asked.
TEST(ChannelPatchTest, GroupShiftCountsOnlyPatchedChannels)
{
    const auto unpatched = std::make_shared<QTXOstrellaOutTrack>();
    const auto recounted = patchedTrack({});
    const auto staleStart = patchedTrack(block(45, 46));
    staleStart->setChannelStart(1);
    // The fixture track starts at 41 in each round, so the shift is 60 whichever track is beside
    // it. A stored start of 1 taken at its word would make it 100.
    for (const TrackPtr& other : {unpatched, recounted, staleStart}) {
        const auto fixture = patchedTrack(block(41, 43));
        const TrackList group{other, fixture};
        EXPECT_EQ(ChannelPatch::lowestStart(group), 41);

        ChannelPatch::shiftGroup(group, 101);

        EXPECT_EQ(typedChannels(*fixture), block(101, 103));
        EXPECT_EQ(range(*fixture), std::pair(101, 103));
    }
    // 45 + 60 = 105: the shift also replaces the stale start with the real one.
    EXPECT_EQ(typedChannels(*staleStart), block(105, 106));
    EXPECT_EQ(range(*staleStart), std::pair(105, 106));
    EXPECT_EQ(range(*unpatched), std::pair(1, 1)) << "nothing to move";
    EXPECT_EQ(ChannelPatch::lowestStart({unpatched}), 512);
}

TEST(ChannelPatchTest, PagingAndWipingStopAtTheEnds)
{
    // Portrait pages are 104 channels and landscape pages 108. The last steps are cut short: 417 +
    // 104 would be 521 and is held at 511, and 79 - 108 is held at 1.
    std::vector<int> forward{1};
    std::vector<int> back{511};
    for (int step = 0; step < 5; ++step) {
        forward.push_back(ChannelPatch::pageForward(forward.back(), ChannelPatch::kPortraitPage));
        back.push_back(ChannelPatch::pageBack(back.back(), ChannelPatch::kLandscapePage));
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 105, 209, 313, 417, 511}));
    EXPECT_EQ(back, (std::vector<int>{511, 403, 295, 187, 79, 1}));
    EXPECT_EQ(ChannelPatch::wipedRight(511), 511);
    EXPECT_EQ(ChannelPatch::wipedRight(10), 11);
    EXPECT_EQ(ChannelPatch::wipedLeft(1), 1);
}

TEST(ChannelPatchTest, TheGridFollowsAMovedBlockOnlyWhenItLeavesThePage)
{
    // The page from 1 ends at 108, so a block now starting at 109 is off it and becomes the new
    // scroll position. An empty result means the grid stays where it is.
    EXPECT_EQ(ChannelPatch::scrollAfterNext(109, 1), 109);
    EXPECT_EQ(ChannelPatch::scrollAfterNext(108, 1), std::nullopt);
    EXPECT_EQ(ChannelPatch::scrollAfterPrevious(150, 109), 150);
    EXPECT_EQ(ChannelPatch::scrollAfterPrevious(300, 109), std::nullopt);
    EXPECT_EQ(ChannelPatch::scrollAfterPrevious(1, 217), 1);
    EXPECT_EQ(ChannelPatch::scrollAfterPrevious(50, 1), std::nullopt);
    // Channel 1 lies before a grid that starts at 109, so the grid goes there; channel 50 is
    // already on the page from 1.
    EXPECT_EQ(ChannelPatch::scrollAfterOffsetMultiply(1, 109), 1);
    EXPECT_EQ(ChannelPatch::scrollAfterOffsetMultiply(50, 1), std::nullopt);
}
} // namespace
