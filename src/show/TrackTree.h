#pragma once

#include "show/ShowTypes.h"

#include <utility>

// The show's track list is a two-level tree: tracks and groups on top, a group's tracks below.
// Every walk over it goes through here, so all agree on the order and on what counts: a
// group's null members and entries of any other kind stand for no track.
namespace TrackTree {

// Calls visit(track) for the tracks one entry stands for: a track itself, a group's tracks in
// order.
template <class Visit> void forEachTrackOf(const TrackItem& item, Visit&& visit)
{
    if (const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item)) {
        visit(track);
    } else if (const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item)) {
        for (const TrackPtr& member : *group->tracks()) {
            if (member)
                visit(member);
        }
    }
}

// Calls visit(track) for every track in mixer order: a group's tracks at the group's place.
template <class Visit> void forEachTrack(const TrackItemList& items, Visit&& visit)
{
    for (const TrackItem& item : items)
        forEachTrackOf(item, visit);
}

inline TrackList tracksOf(const TrackItem& item)
{
    TrackList tracks;
    forEachTrackOf(item, [&](const TrackPtr& track) { tracks.push_back(track); });
    return tracks;
}

inline TrackList flattened(const TrackItemList& items)
{
    TrackList tracks;
    forEachTrack(items, [&](const TrackPtr& track) { tracks.push_back(track); });
    return tracks;
}

} // namespace TrackTree
