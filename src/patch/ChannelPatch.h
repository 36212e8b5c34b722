#pragma once

#include "show/KVDMXChannel.h"
#include "show/ShowTypes.h"

#include <optional>

// Where a track's patched block lies in the one universe and how it moves: recounted after
// an edit, cleared, stepped by its own length, replicated from a start channel, and shifted
// with the rest of a group. Every move builds a fresh universe: only the channel types move,
// with the values of constant channels; other values become 0 and names "".
class ChannelPatch {
public:
    static constexpr int kUniverseSize = KVDMXChannel::kUniverseSize;
    // Channels one page of the grid shows: twelve by nine in landscape, eight by thirteen in
    // upright portrait.
    static constexpr int kLandscapePage = 108;
    static constexpr int kPortraitPage = 104;

    // 0-based positions of the first and last typed record; both 0 when nothing is typed.
    struct Block {
        int first = 0;
        int last = 0;
        int length() const { return last - first + 1; }
    };
    static Block patchedBlock(const DMXChannelList& channels);

    // After a grid edit: both ends of the typed channels, (0, 0) for none.
    static void updateChannelCount(QTXOstrellaOutTrack& track);
    // Untypes every record of the content, keeping values and names; the ends become (1, 1).
    static void clearAllChannels(QTXOstrellaOutTrack& track, const DMXChannelList& content);
    // Moves the block forward or back by its own length; false (and nothing changes) when
    // nothing is typed. What passes channel 512 is dropped; the back move stops at channel 1.
    // When nothing typed is left, the start becomes `emptyStart`.
    static bool next(QTXOstrellaOutTrack& track, int emptyStart = 1);
    static bool previous(QTXOstrellaOutTrack& track);
    // Replaces the patch by `count` copies of the block laid back to back from `start`.
    static void offsetMultiply(QTXOstrellaOutTrack& track, int start, int count);
    // Moves every patched track so that the lowest first typed channel becomes `start`; values
    // of every type move. Tracks with nothing typed stay as they are.
    static void shiftGroup(const TrackList& tracks, int start);
    // The lowest first typed channel of the tracks, at most 512.
    static int lowestStart(const TrackList& tracks);

    // Where the grid scrolls after a move (the new first channel), or nothing.
    static std::optional<int> scrollAfterNext(int newStart, int gridStart);
    static std::optional<int> scrollAfterPrevious(int newStart, int gridStart);
    static std::optional<int> scrollAfterOffsetMultiply(int newStart, int gridStart);
    // Paging and one-channel scrolling of the grid's first channel.
    static int pageForward(int gridStart, int page);
    static int pageBack(int gridStart, int page);
    static int wipedRight(int gridStart);
    static int wipedLeft(int gridStart);

private:
    static void recountAfterMove(QTXOstrellaOutTrack& track, int emptyStart = 1);
    static void placeBlock(DMXChannelList& universe, const DMXChannelList& source, const Block& block, int target);
};
