/*
 * Moves, copies and clears the channel types of tracks. List positions count from 0 while a
 * track's start and end count from 1, hence the many conversions by one. A move reads the old
 * list, fills a fresh universe and gives it to the track; next, previous and offsetMultiply then
 * recount the stored start and end, while shiftGroup works them out itself. The scroll functions
 * are plain arithmetic on the grid start, and an empty result means the grid stays where it is.
 */
#include "patch/ChannelPatch.h"

#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>

namespace {
constexpr int kLastScrollStart = ChannelPatch::kUniverseSize - 1;

bool anyTyped(const DMXChannelList& channels)
{
    return QTXOstrellaOutTrack::typedChannelBounds(channels).second != 0;
}

int typeOf(const DMXChannelList& channels, int position)
{
    const KVDMXChannel* entry = channels.peek(size_t(position));
    return entry ? entry->type().value_or(KVDMXChannel::None) : KVDMXChannel::None;
}

int valueOf(const DMXChannelList& channels, int position)
{
    const KVDMXChannel* entry = channels.peek(size_t(position));
    return entry ? entry->value().value_or(0) : 0;
}
} // namespace

// typedChannelBounds counts from 1 and reports a last channel of 0 when nothing is typed; typed
// channels 5 to 8 become {4, 7}.
ChannelPatch::Block ChannelPatch::patchedBlock(const DMXChannelList& channels)
{
    const auto [first, last] = QTXOstrellaOutTrack::typedChannelBounds(channels);
    if (last == 0)
        return {};
    return {first - 1, last - 1};
}

void ChannelPatch::updateChannelCount(QTXOstrellaOutTrack& track)
{
    const auto channels = track.channels();
    if (!channels)
        return;
    const auto [first, last] = QTXOstrellaOutTrack::typedChannelBounds(*channels);
    track.setChannelEnd(last);
    track.setChannelStart(first);
}

// The callers set the new list before this, because it is dereferenced here. A move can push the
// whole block out of range; the end then becomes 0 and the start emptyStart, as there is no typed
// channel to take it from.
void ChannelPatch::recountAfterMove(QTXOstrellaOutTrack& track, int emptyStart)
{
    const auto [first, last] = QTXOstrellaOutTrack::typedChannelBounds(*track.channels());
    track.setChannelEnd(last);
    track.setChannelStart(last == 0 ? emptyStart : first);
}

void ChannelPatch::clearAllChannels(QTXOstrellaOutTrack& track, const DMXChannelList& content)
{
    // Only an entry whose type is not already 0 changes: the others need not become records.
    for (size_t position = 0; position < content.size(); ++position) {
        const KVDMXChannel* entry = content.peek(position);
        if (entry && entry->type() != KVDMXChannel::None)
            content[position]->setType(KVDMXChannel::None);
    }
    track.setChannelStart(1);
    track.setChannelEnd(1);
}

void ChannelPatch::placeBlock(DMXChannelList& universe, const DMXChannelList& source, const Block& block, int target)
{
    // Entries that fall outside the universe are dropped, not wrapped: a block of 4 placed at
    // position 510 keeps its first two. Values are copied just for ConstantValue entries.
    for (int i = 0; i < block.length(); ++i) {
        const int position = target + i;
        if (position < 0 || position >= kUniverseSize)
            continue;
        const int type = typeOf(source, block.first + i);
        universe[size_t(position)]->setType(type);
        if (type == KVDMXChannel::ConstantValue)
            universe[size_t(position)]->setValue(valueOf(source, block.first + i));
    }
}

// The stored start is recounted first, so a move always counts from the first typed channel.
bool ChannelPatch::next(QTXOstrellaOutTrack& track, int emptyStart)
{
    const auto channels = track.channels();
    if (!channels || !anyTyped(*channels))
        return false;
    const Block block = patchedBlock(*channels);
    auto universe = KVDMXChannel::universe();
    // Channels 5 to 8 move to 9 to 12, directly behind the old block, while 509 to 512 leave the
    // universe and nothing stays typed.
    placeBlock(*universe, *channels, block, block.first + block.length());
    track.setChannels(universe);
    recountAfterMove(track, emptyStart);
    return true;
}

bool ChannelPatch::previous(QTXOstrellaOutTrack& track)
{
    const auto channels = track.channels();
    if (!channels || !anyTyped(*channels))
        return false;
    const Block block = patchedBlock(*channels);
    auto universe = KVDMXChannel::universe();
    // The clamp keeps the block whole near the start: channels 3 to 6 would go to position -2 and
    // land on 1 to 4 instead.
    placeBlock(*universe, *channels, block, std::max(0, block.first - block.length()));
    track.setChannels(universe);
    recountAfterMove(track);
    return true;
}

void ChannelPatch::offsetMultiply(QTXOstrellaOutTrack& track, int start, int count)
{
    const auto channels = track.channels();
    auto universe = KVDMXChannel::universe();
    if (channels && !channels->empty()) {
        const Block block = patchedBlock(*channels);
        // Copies are laid end to end: a block of 4 with start 1 and count 3 fills channels 1 to
        // 12. The old list stays the source, so a copy does not read what an earlier one placed.
        for (int copy = 0; copy < count && (start - 1) + copy * block.length() < kUniverseSize; ++copy)
            placeBlock(*universe, *channels, block, (start - 1) + copy * block.length());
    }
    track.setChannels(universe);
    recountAfterMove(track);
}

// The patch a group moves is what its tracks have typed: a track with nothing typed has no
// place to count or move, and a stored start may lie before the first typed channel (typed
// through the picker after a clear).
int ChannelPatch::lowestStart(const TrackList& tracks)
{
    int low = kUniverseSize;
    for (const TrackPtr& track : tracks) {
        const auto channels = track->channels();
        if (channels && anyTyped(*channels))
            low = std::min(low, patchedBlock(*channels).first + 1);
    }
    return low;
}

void ChannelPatch::shiftGroup(const TrackList& tracks, int start)
{
    // Measured once before the tracks change and applied to them alike, which keeps their
    // distances: tracks at 10 and 15 with start 20 move to 20 and 25.
    const int shift = start - lowestStart(tracks);
    if (shift == 0)
        return;
    for (const TrackPtr& track : tracks) {
        const auto channels = track->channels();
        if (!channels || !anyTyped(*channels))
            continue;
        const Block block = patchedBlock(*channels);
        const int first = block.first + 1;
        const int last = block.last + 1;
        auto universe = KVDMXChannel::universe();
        for (int source = first; source <= last; ++source) {
            const int target = source + shift;
            // Targets rise, so one past 512 ends the loop, while one below 1 is skipped because
            // later channels may still fit.
            if (target > kUniverseSize)
                break;
            if (target < 1)
                continue;
            (*universe)[size_t(target - 1)]->setType(typeOf(*channels, source - 1));
            (*universe)[size_t(target - 1)]->setValue(valueOf(*channels, source - 1));
        }
        track->setChannelStart(first + shift);
        track->setStartChannel(first + shift);
        track->setChannelEnd(std::min(last + shift, kUniverseSize));
        track->setChannels(universe);
    }
}

std::optional<int> ChannelPatch::scrollAfterNext(int newStart, int gridStart)
{
    return newStart >= gridStart + kLandscapePage ? std::optional(newStart) : std::nullopt;
}

std::optional<int> ChannelPatch::scrollAfterPrevious(int newStart, int gridStart)
{
    // Past the first page, the grid follows the new start unless that lies more than a page beyond
    // the grid start; otherwise it returns to 1 if it starts beyond the first page.
    if (newStart > kLandscapePage)
        return newStart <= gridStart + kLandscapePage ? std::optional(newStart) : std::nullopt;
    return gridStart > kLandscapePage ? std::optional(1) : std::nullopt;
}

std::optional<int> ChannelPatch::scrollAfterOffsetMultiply(int newStart, int gridStart)
{
    return newStart >= gridStart + kLandscapePage || newStart < gridStart ? std::optional(newStart) : std::nullopt;
}

int ChannelPatch::pageForward(int gridStart, int page)
{
    // With a page of 120, a grid start of 391 reaches 511, and 400 is capped there too.
    return gridStart < kUniverseSize - page ? gridStart + page : kLastScrollStart;
}

int ChannelPatch::pageBack(int gridStart, int page)
{
    return gridStart > page ? gridStart - page : 1;
}

int ChannelPatch::wipedRight(int gridStart)
{
    return gridStart < kLastScrollStart ? gridStart + 1 : gridStart;
}

int ChannelPatch::wipedLeft(int gridStart)
{
    return gridStart > 1 ? gridStart - 1 : gridStart;
}
