#pragma once

#include "show/DMXChannelList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QTXOstrellaOutTrack;

// What a frame build needs of a track's channel layout, found by one walk and kept until the
// layout changes: a new list, other bounds, or an entry's channel or type changed (the
// layout generation). Rebuilding a frame then reads only the entries that address a channel,
// not every slot before the track's last one. Main thread only.
class TrackChannelCache {
public:
    // A typed entry that addresses a channel of the universe, in walk order.
    struct Slot {
        // The entry as its list holds it: a list that changes, or whose entry becomes a
        // record, moves the layout generation, so the next build walks again first.
        const KVDMXChannel* entry;
        int channel;
        int type;
    };
    struct Layout {
        // 1-based positions of the first and the last typed entry; 0 and 0 without one.
        int firstTyped = 0;
        int lastTyped = 0;
        std::vector<Slot> addressed;
    };

    // The layout of `channels` walked up to position `walkEnd`, found again only when it
    // changed. `channels` may be null (no entries).
    const Layout& layoutOf(
        const QTXOstrellaOutTrack& track, const std::shared_ptr<DMXChannelList>& channels, int walkEnd);
    // Forgets the tracks not asked for since the last call, once they outnumber those asked
    // for: deleted tracks leave no lists behind.
    void endBuild();

private:
    struct Entry {
        std::shared_ptr<DMXChannelList> channels;
        int walkEnd = 0;
        uint64_t generation = 0;
        uint64_t lastBuild = 0;
        Layout layout;
    };
    static void walk(const DMXChannelList& channels, int walkEnd, Layout& layout);

    std::unordered_map<const QTXOstrellaOutTrack*, Entry> entries_;
    uint64_t build_ = 1;
    size_t askedThisBuild_ = 0;
};
