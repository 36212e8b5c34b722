/*
 * Keeps, for each track, the typed entries that address a channel, and walks the channel list
 * again only when the list, the walk's end or the layout generation differs from the last time.
 * Each lookup marks its track with the current build number, and the end of a build uses those
 * marks to drop tracks no longer asked for.
 */
#include "engine/TrackChannelCache.h"

#include "show/DmxFrame.h"
#include "show/QTXOstrellaOutTrack.h"

#include <algorithm>

const TrackChannelCache::Layout& TrackChannelCache::layoutOf(
    const QTXOstrellaOutTrack& track, const std::shared_ptr<DMXChannelList>& channels, int walkEnd)
{
    const uint64_t generation = KVDMXChannel::layoutGeneration();
    Entry& entry = entries_[&track];
    // A track asked for twice in one build is counted once.
    if (entry.lastBuild != build_) {
        entry.lastBuild = build_;
        ++askedThisBuild_;
    }
    if (entry.channels != channels || entry.walkEnd != walkEnd || entry.generation != generation) {
        entry.channels = channels;
        entry.walkEnd = walkEnd;
        entry.generation = generation;
        // Walked in place: a copy of the list would make a record of every entry.
        if (channels)
            walk(*channels, walkEnd, entry.layout);
        else
            walk(DMXChannelList(), walkEnd, entry.layout);
    }
    return entry.layout;
}

void TrackChannelCache::walk(const DMXChannelList& channels, int walkEnd, Layout& layout)
{
    // The bounds come from the whole list, whatever walkEnd is, so a walk up to 0 still finds them
    // while collecting no slots.
    const auto [firstTyped, lastTyped] = QTXOstrellaOutTrack::typedChannelBounds(channels);
    layout.firstTyped = firstTyped;
    layout.lastTyped = lastTyped;
    layout.addressed.clear();
    const int walked = std::min(walkEnd, int(channels.size()));
    for (int position = 0; position < walked; ++position) {
        const KVDMXChannel* entry = channels.peek(size_t(position));
        if (!entry)
            continue;
        const int channel = entry->channel().value_or(0);
        const int type = entry->type().value_or(KVDMXChannel::None);
        // An untyped entry writes nothing whatever the fixture, and most of a universe is untyped.
        if (channel < 1 || channel > kDmxChannelCount || type == KVDMXChannel::None)
            continue;
        layout.addressed.push_back({entry, channel, type});
    }
}

void TrackChannelCache::endBuild()
{
    // With 3 tracks asked for, 6 entries are kept and a seventh sets off the clearing. This must
    // run before the build number moves on, or every entry would look old.
    if (entries_.size() > 2 * askedThisBuild_)
        std::erase_if(entries_, [this](const auto& item) { return item.second.lastBuild != build_; });
    ++build_;
    askedThisBuild_ = 0;
}
