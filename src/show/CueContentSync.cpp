/*
 * Edits three stores in each cue recorded from the tracks: levels, statuses and colours. Statuses
 * and colours go by flattened track index; levels go by a level position, because an X/Y track
 * takes two entries. Both places are computed from the current track list, so order matters: a new
 * track must already be in the list when its entries are inserted, and a leaving track must still
 * be in it while they are removed. Inserts are announced by notification, and the insert methods
 * do the matching work on the cues.
 */
#include "show/CueContentSync.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"
#include "show/TrackLayout.h"
#include "show/TrackTree.h"

#include <algorithm>

// Positions past the end of a list cut short (a damaged file, another show's cue) are
// skipped: nothing is inserted, removed or moved there.
namespace {
// An index equal to the size is accepted and appends.
template <class List> bool insertAt(List& list, int index, typename List::value_type value)
{
    if (index < 0 || index > int(list.size()))
        return false;
    list.insert(list.begin() + index, std::move(value));
    return true;
}

template <class List> bool removeAt(List& list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return false;
    list.erase(list.begin() + index);
    return true;
}

// A missing entry changes nothing, not even at the target key. An entry that exists overwrites the
// target, so callers walk the keys in an order in which the target has already been vacated.
template <class Map> void moveColorEntry(Map& colors, int from, int to)
{
    auto entry = colors.find(TrackLayout::colorKey(from));
    if (entry == colors.end())
        return;
    auto value = entry->second;
    colors.erase(entry);
    colors[TrackLayout::colorKey(to)] = value;
}

// Moves `count` consecutive entries from `from` so that they start at `to` once they have
// been taken out; lists too short for either end stay as they are.
template <class List> void moveEntries(List& list, int from, int to, int count)
{
    const int size = int(list.size());
    // After the erase the list has size - count entries, so the test on `to` keeps the insertion
    // point inside it. Moving two entries of [x, y, a, b] from 0 to 1 leaves [a, b], then gives
    // [a, x, y, b].
    if (from < 0 || to < 0 || from + count > size || to + count > size)
        return;
    List taken(list.begin() + from, list.begin() + from + count);
    list.erase(list.begin() + from, list.begin() + from + count);
    list.insert(list.begin() + to, taken.begin(), taken.end());
}

void postShowChanged()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::OutputDataDidChange);
}

// A track's place in the flattened track list, or nothing when it is not in the list.
struct TrackPlace {
    TrackList tracks;
    int index = 0; // flattened track index
    int position = 0; // where its level entries start
};

std::optional<TrackPlace> placeOf(const ShowData& show, const TrackPtr& track)
{
    if (!track)
        return std::nullopt;
    TrackPlace place{show.flattenedTracks()};
    place.index = int(std::find(place.tracks.begin(), place.tracks.end(), track) - place.tracks.begin());
    if (place.index == int(place.tracks.size()))
        return std::nullopt;
    place.position = TrackLayout::levelPosition(place.tracks, place.index);
    return place;
}

// Runs `edit` on every cue recorded from the tracks, with the track's place. Nothing is
// edited, and nothing returned, when the track is not in the list.
template <class Edit>
std::optional<TrackPlace> editCuesFromTracks(const ShowData& show, const TrackPtr& track, Edit edit)
{
    // The place depends on the track list and not on the cues, so one lookup serves them all.
    const auto place = placeOf(show, track);
    if (place) {
        for (const CuePtr& cue : show.cuesFromTracks())
            edit(*cue, *place);
    }
    return place;
}
} // namespace

CueContentSync::CueContentSync(ShowData& show)
    : show_(show)
{
}

// One topic goes out per track, since each of the insert methods writes the level and status as
// well; a second topic would insert those again. The track must not be null.
void CueContentSync::postInsertNotification(const TrackPtr& track)
{
    Topic<TrackPtr> topic = NotificationName::InsertTrackLevelforPower;
    if (TrackLayout::isXYTrack(*track))
        topic = NotificationName::InsertTrackLevelforXY;
    else if (TrackLayout::isColorTrack(*track))
        topic = NotificationName::InsertTrackColorData;
    NotificationCenter::defaultCenter().post(topic, track);
    framesFollowContent();
}

// Every cue now holds the new track's live values, which its frame lacks: the frames are
// rebuilt before a cue is next played, or the stacks would play the cues without the track.
void CueContentSync::framesFollowContent()
{
    show_.cueContent().markCueDataDirty();
}

void CueContentSync::addMixerContentForTrack(const TrackPtr& track)
{
    if (track)
        postInsertNotification(track);
}

void CueContentSync::addAndShiftMixerContentRight(const TrackPtr& track)
{
    const auto place = placeOf(show_, track);
    if (!place)
        return;
    for (const CuePtr& cue : show_.cuesFromTracks()) {
        // Runs from the top down so that each colour moves into a key already vacated. For a track
        // at index 1 of 4, the moves are 3 to 4, 2 to 3 and 1 to 2, which frees key 1. Levels and
        // statuses need no such pass, because inserting into a list pushes later entries along.
        for (int index = int(place->tracks.size()) - 1; index >= place->index; --index)
            moveColorEntry(*cue->trackColors(), index, index + 1);
    }
    postInsertNotification(track);
}

void CueContentSync::addTrackToCues(const TrackItem& item)
{
    const TrackList added = TrackTree::tracksOf(item);
    if (added.empty())
        return;
    // Members are numbered onward from the first one, which relies on a group's tracks being
    // neighbours in the flattened list.
    const int firstIndex = show_.indexOfTrackObject(added.front());
    for (const CuePtr& cue : show_.cuesFromTracks()) {
        for (int member = 0; member < int(added.size()); ++member)
            TrackLayout::appendContent(*cue, *added[member], firstIndex + member);
    }
    framesFollowContent();
}

// The place is looked up in the track list, so this must run before the track is taken out; for a
// track no longer listed it does nothing.
void CueContentSync::deleteAndShiftMixerContentLeft(const TrackPtr& track)
{
    const auto place = placeOf(show_, track);
    if (!place)
        return;
    const CueList cues = show_.cuesFromTracks();
    for (const CuePtr& cue : cues) {
        removeAt(*cue->trackLevels(), place->position);
        // Y has slid into the place X left, so the same position is removed twice: with position
        // 1, [p, x, y, q] becomes [p, y, q] and then [p, q].
        if (TrackLayout::isXYTrack(*track))
            removeAt(*cue->trackLevels(), place->position);
        removeAt(*cue->trackStatuses(), place->index);
        if (TrackLayout::isColorTrack(*track))
            cue->trackColors()->erase(TrackLayout::colorKey(place->index));
    }
    for (const CuePtr& cue : cues) {
        // Runs upward so that each colour drops into the key just vacated: after removing index 1
        // of 4, key 2 moves to 1 and key 3 to 2.
        for (int index = place->index + 1; index < int(place->tracks.size()); ++index)
            moveColorEntry(*cue->trackColors(), index, index - 1);
    }
}

void CueContentSync::removeItemFromMixerView(const TrackPtr& track)
{
    if (!track)
        return;
    ShowViews& views = show_.views();
    auto& items = show_.trackItems;
    auto entry = std::find(items.begin(), items.end(), std::static_pointer_cast<Archivable>(track));
    if (entry != items.end()) {
        // The cue entries go first, while the track can still be found in the list. The item is
        // then searched for again, so that no iterator is held across the view call.
        deleteAndShiftMixerContentLeft(track);
        views.trackRemoved(track);
        items.erase(std::find(items.begin(), items.end(), std::static_pointer_cast<Archivable>(track)));
    } else {
        // Walks a copy of the item list, so a change to the list during the view calls cannot
        // upset the loop.
        for (const TrackItem& item : TrackItemList(items)) {
            auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item);
            if (!group)
                continue;
            auto& members = *group->tracks();
            // Repeats until no occurrence is left, removing one set of cue entries for each.
            while (std::find(members.begin(), members.end(), track) != members.end()) {
                deleteAndShiftMixerContentLeft(track);
                views.trackRemoved(track);
                members.erase(std::find(members.begin(), members.end(), track));
            }
        }
    }
    views.trackTablesChanged();
    postShowChanged();
}

void CueContentSync::moveTrackTableContent(const TrackPtr& track, int from, int to)
{
    if (!track)
        return;
    const TrackList tracks = show_.flattenedTracks();
    // The list is already in its new order. For a move to a higher index, the tracks before `from`
    // are unchanged. For a move to a lower one they have shifted up by one with the moved track
    // among them, so the count runs to from + 1 and skips that track.
    auto xyTracksBefore = [&](int end) {
        int count = 0;
        for (int index = 0; index < std::min(end, int(tracks.size())); ++index)
            count += tracks[index] != track && TrackLayout::isXYTrack(*tracks[index]);
        return count;
    };
    // The X/Y tracks that stood before the track's old place, and before its new one.
    const int oldPosition = from + xyTracksBefore(from < to ? from : from + 1);
    // With a one-level track Q moved from 2 to 0 in [P, XY, Q], the old position is 2 + 1 = 3 and
    // the new one 0, so the levels [p, x, y, q] become [q, p, x, y].
    const int newPosition = to + xyTracksBefore(to);
    const int levelCount = TrackLayout::isXYTrack(*track) ? 2 : 1;
    for (const CuePtr& cue : show_.cuesFromTracks()) {
        auto& colors = *cue->trackColors();
        if (to != from) {
            const int step = to < from ? -1 : 1;
            // The track's own colour is lifted out first, so its neighbours can slide one key
            // towards the gap. From 1 to 3, key 2 moves to 1 and 3 to 2, then the saved pair goes
            // to 3. Without a saved pair, key 3 stays empty.
            auto taken = colors.find(TrackLayout::colorKey(from));
            std::optional<std::pair<Color, Color>> movedPair;
            if (taken != colors.end()) {
                movedPair = taken->second;
                colors.erase(taken);
            }
            for (int key = from + step; key != to + step; key += step)
                moveColorEntry(colors, key, key - step);
            if (movedPair)
                colors[TrackLayout::colorKey(to)] = *movedPair;
        }
        Log::info("from index %i, to index %i | %i, %i", from, to, oldPosition, newPosition);
        moveEntries(*cue->trackLevels(), oldPosition, newPosition, levelCount);
        moveEntries(*cue->trackStatuses(), from, to, 1);
    }
}

void CueContentSync::tableViewMoveRowAtIndexPath(int fromRow, int toRow, const GroupPtr& shownGroup)
{
    if (!moveRow(fromRow, toRow, shownGroup))
        return;
    show_.views().trackListChanged();
    postShowChanged();
}

bool CueContentSync::moveRow(int fromRow, int toRow, const GroupPtr& shownGroup)
{
    if (const GroupPtr group = shownGroup) {
        auto& members = *group->tracks();
        // The target row counts places after the row was taken out, so the last valid one is size
        // - 1 and not size.
        if (fromRow < 0 || fromRow >= int(members.size()) || toRow < 0 || toRow >= int(members.size()))
            return false;
        const TrackPtr track = members[fromRow];
        // The old flattened index must be read before the erase and the new one after the insert,
        // because moveTrackTableContent expects the list in its new order.
        const int from = show_.indexOfTrackObject(track);
        members.erase(members.begin() + fromRow);
        members.insert(members.begin() + toRow, track);
        moveTrackTableContent(track, from, show_.indexOfTrackObject(track));
        return true;
    }
    auto& items = show_.trackItems;
    if (fromRow < 0 || fromRow >= int(items.size()) || toRow < 0 || toRow >= int(items.size()))
        return false;
    // A group covers a whole run of flattened indices, so it is taken out and put back member by
    // member, while a single track can be slid to its new index.
    if (std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(items[fromRow]))
        moveGroup(fromRow, toRow);
    else
        moveTopLevelTrack(fromRow, toRow);
    return true;
}

void CueContentSync::moveTopLevelTrack(int fromRow, int toRow)
{
    auto& items = show_.trackItems;
    const TrackItem item = items[fromRow];
    const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item);
    // Rows and flattened indices differ: a track moved from row 0 to row 1, past a group of three,
    // goes from index 0 to 3.
    const int from = show_.indexOfTrackObject(track);
    items.erase(items.begin() + fromRow);
    items.insert(items.begin() + toRow, item);
    if (track)
        moveTrackTableContent(track, from, show_.indexOfTrackObject(track));
}

// The group's entries leave every cue and come back at its new place; the saved content is
// then written over the live values the re-insert put there.
void CueContentSync::moveGroup(int fromRow, int toRow)
{
    auto& items = show_.trackItems;
    const TrackItem item = items[fromRow];
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item);
    // Must be saved before the loop below removes these entries from the cues.
    const GroupContentList saved = show_.cueContent().cueContentArrayFromMixerGroup(group);
    const TrackList members = TrackTree::tracksOf(group);
    // Runs from the last member to the first because the track list still holds the whole group.
    // Each removal shifts only entries behind it, so the places computed for the earlier members
    // stay right.
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        deleteAndShiftMixerContentLeft(*member);
    items.erase(items.begin() + fromRow);
    items.insert(items.begin() + toRow, item);
    // Runs forward, since a member's place counts the members before it, whose entries must
    // already be back in the cues.
    for (const TrackPtr& member : members)
        addAndShiftMixerContentRight(member);
    show_.cueContent().setCueContentFromGroup(group, saved);
}

void CueContentSync::insertTrackLevelforPower(const TrackPtr& track)
{
    editCuesFromTracks(show_, track, [&](QTXOstrellaCue& cue, const TrackPlace& place) {
        insertAt(*cue.trackLevels(), place.position, track->power().value_or(0.0f));
        insertAt(*cue.trackStatuses(), place.index, TrackLayout::statusOf(*track));
    });
}

void CueContentSync::insertTrackLevelforXY(const TrackPtr& track)
{
    const auto place = editCuesFromTracks(show_, track, [&](QTXOstrellaCue& cue, const TrackPlace& place) {
        // X and Y go in as neighbours and push later levels along by two; the status is a single
        // entry at the track index.
        if (insertAt(*cue.trackLevels(), place.position, track->xroughPower().value_or(0.0f)))
            insertAt(*cue.trackLevels(), place.position + 1, track->yroughPower().value_or(0.0f));
        insertAt(*cue.trackStatuses(), place.index, TrackLayout::statusOf(*track));
    });
    if (place)
        Log::info("add XY %i", place->index);
}

void CueContentSync::insertTrackColorData(const TrackPtr& track)
{
    // The level and status go in even when the track has no colour pair, in which case the second
    // call writes nothing.
    insertTrackLevelforPower(track);
    addTrackColorData(track);
}

// Expects the track to carry its new type already, and not to be null. The track keeps its index,
// so its status entry stays untouched; just the level count and the colour entry follow the type.
void CueContentSync::fixtureTypeDidChange(const TrackPtr& track, int oldType)
{
    const TrackLayout::TypeChange change = TrackLayout::typeChange(oldType, track->fixtureType());
    if (change.gainsXY)
        addTrackLevelforXY(track);
    if (change.losesXY)
        removeTrackLevelforXY(track);
    if (change.gainsColor)
        addTrackColorData(track);
    if (change.losesColor)
        removeTrackColorData(track);
}

void CueContentSync::addTrackLevelforXY(const TrackPtr& track)
{
    editCuesFromTracks(show_, track, [&](QTXOstrellaCue& cue, const TrackPlace& place) {
        auto& levels = *cue.trackLevels();
        // An existing level is needed here, because it is overwritten with X before Y is inserted
        // behind it: [p, q] at position 0 becomes [x, y, q].
        if (place.position >= int(levels.size()))
            return;
        levels[place.position] = track->xroughPower().value_or(0.0f);
        insertAt(levels, place.position + 1, track->yroughPower().value_or(0.0f));
    });
}

// Drops the first of the pair, so [x, y] leaves y as the track's single level until something such
// as addTrackLevelforPower overwrites it.
void CueContentSync::removeTrackLevelforXY(const TrackPtr& track)
{
    removeFirstLevelEntry(track, "remove XY %i");
}

void CueContentSync::addTrackColorData(const TrackPtr& track)
{
    const auto pair = track ? TrackLayout::colorPairOf(*track) : std::nullopt;
    if (!pair)
        return;
    editCuesFromTracks(show_, track, [&](QTXOstrellaCue& cue, const TrackPlace& place) {
        (*cue.trackColors())[TrackLayout::colorKey(place.index)] = *pair;
    });
}

void CueContentSync::removeTrackColorData(const TrackPtr& track)
{
    editCuesFromTracks(show_, track, [&](QTXOstrellaCue& cue, const TrackPlace& place) {
        if (cue.trackColors()->erase(TrackLayout::colorKey(place.index)))
            Log::info("remove color %i", place.index);
    });
}

// Overwrites the level in place and leaves the list length alone, unlike insertTrackLevelforPower,
// which adds an entry.
void CueContentSync::addTrackLevelforPower(const TrackPtr& track)
{
    editCuesFromTracks(show_, track, [&](QTXOstrellaCue& cue, const TrackPlace& place) {
        auto& levels = *cue.trackLevels();
        if (place.position < int(levels.size()))
            levels[place.position] = track->power().value_or(0.0f);
    });
}

void CueContentSync::deleteTrackLevelforPower(const TrackPtr& track)
{
    removeFirstLevelEntry(track, "delete Level %i");
}

void CueContentSync::deleteTrackLevelforXY(const TrackPtr& track)
{
    removeFirstLevelEntry(track, "delete XY %i");
}

// The entry at the track's level position (its only one, or X of an X/Y pair) goes.
void CueContentSync::removeFirstLevelEntry(const TrackPtr& track, const char* logFormat)
{
    // One level goes from each cue, while statuses and colours stay. The log format must take
    // exactly one int, the track index.
    const auto place = editCuesFromTracks(show_, track,
        [&](QTXOstrellaCue& cue, const TrackPlace& place) { removeAt(*cue.trackLevels(), place.position); });
    if (place)
        Log::info(logFormat, place->index);
}
