/*
 * Moves levels, statuses and colour pairs between FromTracks cues and the live tracks, and turns
 * the live tracks into cue frames. A frame is built from the live tracks, so stored content has to
 * pass through applyTrackContent before buildFrameFromTracks can turn it into channel values. The
 * dirty flag gates the update methods: updateLevelDataForCue needs it set and leaves it set,
 * updateTrackDataForCue clears it, so they run in that order. The two group methods work on the
 * stored lists instead, and leave the live tracks alone.
 */
#include "show/CueTrackContent.h"

#include "show/ShowData.h"
#include "show/TrackFrameWriter.h"
#include "show/TrackLayout.h"
#include "show/TrackTree.h"

namespace {
bool isFromTracks(const QTXOstrellaCue& cue)
{
    return cue.cueType() == QTXOstrellaCue::FromTracks;
}

// Gives nothing for an index outside the list, so callers can pass positions worked out from
// tracks without checking the list's length. The size is cast to int so that a negative index is
// compared as negative rather than as a huge unsigned number.
template <class List> std::optional<typename List::value_type> entryAt(const List& list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    return list[index];
}

// Overwrites an existing entry and does not lengthen the list. A missing value leaves the entry as
// it is, so content that was absent when read is not written back as a default.
template <class List, class Value> void replaceAt(List& list, int index, const std::optional<Value>& value)
{
    if (value && index >= 0 && index < int(list.size()))
        list[index] = *value;
}
} // namespace

CueTrackContent::CueTrackContent(ShowData& show)
    : show_(show)
{
}

void CueTrackContent::updateLevelDataForCue(const CuePtr& cue)
{
    if (!cue || !cue->isDirty())
        return;
    // Emptied first so that the recording replaces the earlier content instead of adding to it,
    // and no colour pair stays behind under the index of a track that is gone.
    cue->trackLevels()->clear();
    cue->trackStatuses()->clear();
    cue->trackColors()->clear();
    const TrackList tracks = show_.flattenedTracks();
    for (int index = 0; index < int(tracks.size()); ++index)
        TrackLayout::appendContent(*cue, *tracks[index], index);
}

void CueTrackContent::updateTrackDataForCue(const CuePtr& cue)
{
    if (!cue || !cue->isDirty())
        return;
    // A cue of another type keeps its own frame, but its dirty flag is cleared all the same.
    if (isFromTracks(*cue))
        buildFrameFromTracks(*cue);
    cue->setIsDirty(false);
}

void CueTrackContent::updateTrackLevelsForCue(const CuePtr& cue, bool force)
{
    if (!cue)
        return;
    // The order matters: the frame is packed from the live tracks, so they must hold the cue's
    // content first. If the cue has no levels or no statuses, the tracks stay as they are and the
    // frame shows their current state.
    applyTrackContent(*cue, show_.flattenedTracks(), force);
    buildFrameFromTracks(*cue);
    show_.views().tracksCueLocked(cue->isLocked());
}

// Entries missing from lists cut short (a damaged file, another show's cue) are skipped;
// a short status list is padded as tracks are reached.
void CueTrackContent::applyTrackContent(QTXOstrellaCue& cue, const TrackList& tracks, bool force)
{
    const auto levelList = cue.trackLevels();
    const auto statusList = cue.trackStatuses();
    const auto colorPairs = cue.trackColors();
    const auto& levels = *levelList;
    // A reference to the cue's own list, so the padding below stays in the cue after this call.
    auto& statuses = *statusList;
    const auto& colors = *colorPairs;
    if (levels.empty() || statuses.empty())
        return;
    // An X/Y track takes two level entries, so a track's level position is its index plus the
    // number of X/Y tracks before it. For a plain, an X/Y and a plain track the levels are [level,
    // X, Y, level]: the third track has index 2, one X/Y track before it, and reads position 3.
    int xyTracksSoFar = 0;
    for (int index = 0; index < int(tracks.size()); ++index) {
        QTXOstrellaOutTrack& track = *tracks[index];
        if (index < int(statuses.size())) {
            TrackLayout::applyStatus(track, statuses[index]);
        } else {
            // Every earlier track already has a status by now, so the list's length equals index
            // and the pushed entry lands at this track's place.
            statuses.push_back(QTXOstrellaCue::Normal);
            TrackLayout::applyStatus(track, QTXOstrellaCue::Normal);
        }
        const int position = index + xyTracksSoFar;
        if (TrackLayout::isXYTrack(track)) {
            if (auto x = entryAt(levels, position))
                track.setXroughPower(*x);
            if (auto y = entryAt(levels, position + 1))
                track.setYroughPower(*y);
            ++xyTracksSoFar;
        } else {
            if (auto level = entryAt(levels, position))
                track.setPower(*level);
            // Colours are keyed by the track index, not by the level position, so X/Y tracks
            // earlier in the list do not shift them.
            auto pair = colors.find(TrackLayout::colorKey(index));
            if (TrackLayout::isColorTrack(track) && pair != colors.end()) {
                track.setStartColor(pair->second.first);
                track.setEndColor(pair->second.second);
            }
        }
        if (!force)
            show_.views().trackValuesChanged(tracks[index]);
    }
}

void CueTrackContent::updateDataForAllCueScenes()
{
    // The editable cue records the live tracks before anything else, because refreshDirtyCues
    // passes other cues' content through those same tracks. It is then skipped there and applied
    // last. If it was clean, nothing is recorded and its stored content replaces what the tracks
    // hold.
    const CuePtr editable = show_.lastSelectedEditableCue;
    if (editable) {
        updateLevelDataForCue(editable);
        updateTrackDataForCue(editable);
    }
    refreshDirtyCues(editable);
    if (editable)
        updateTrackLevelsForCue(editable, false);
}

void CueTrackContent::refreshDirtyCues(const CuePtr& except)
{
    const TrackList tracks = show_.flattenedTracks();
    // A temporary cue that keeps the live tracks' content while they are borrowed below.
    QTXOstrellaCue live;
    for (int index = 0; index < int(tracks.size()); ++index)
        TrackLayout::appendContent(live, *tracks[index], index);
    bool tracksUsed = false;
    for (const CuePtr& cue : CueList(show_.cueScenes)) {
        // The type test comes before any work because buildFrameFromTracks would turn another kind
        // of cue into FromTracks and overwrite its frame.
        if (cue == except || !isFromTracks(*cue) || !cue->isDirty())
            continue;
        // Forced, so the views are not told about values that are put back at the end.
        applyTrackContent(*cue, tracks, true);
        buildFrameFromTracks(*cue);
        cue->setIsDirty(false);
        tracksUsed = true;
    }
    // Put back just once, after the last cue, and skipped when no cue went through the tracks.
    if (tracksUsed)
        applyTrackContent(live, tracks, true);
}

void CueTrackContent::loadCueSceneWithoutOutput(const CuePtr& cue)
{
    // A cue that is not FromTracks does not replace the content of the tracks, so the last
    // editable cue still counts as loaded there, although it becomes inactive. A null cue clears
    // both flags on every cue.
    const bool keepEditableLoaded = cue && !isFromTracks(*cue);
    for (const CuePtr& other : show_.cueScenes) {
        if (other == cue)
            continue;
        other->setIsActive(false);
        if (!(keepEditableLoaded && other == show_.lastSelectedEditableCue))
            other->setIsTracksetLoaded(false);
    }
}

void CueTrackContent::markCueDataDirty()
{
    for (const CuePtr& cue : show_.cueScenes) {
        if (isFromTracks(*cue))
            cue->setIsDirty(true);
    }
}

CuePtr CueTrackContent::recordCueFromTracks(const QString& name)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(name);
    // This first build makes the cue FromTracks, which updateTrackDataForCue requires before it
    // builds a frame.
    buildFrameFromTracks(*cue);
    // Both updates skip a clean cue; the second one clears the flag again.
    cue->setIsDirty(true);
    updateLevelDataForCue(cue);
    updateTrackDataForCue(cue);
    return cue;
}

void CueTrackContent::buildFrameFromTracks(QTXOstrellaCue& cue)
{
    // Starts at zero, so channels that no track writes stay dark. Without a writer the cue gets
    // this all-zero frame and keeps its channel count.
    DmxFrame frame{};
    if (TrackFrameWriter* writer = show_.frameWriter) {
        writer->setOutputChannelCount(0);
        for (const TrackPtr& track : show_.flattenedTracks()) {
            // A blacked-out track is still passed to the writer for counting, but its values are
            // not written into the frame.
            if (track->isBlackout())
                writer->countTrack(*track);
            else
                writer->writeTrack(frame, *track);
        }
        if (writer->outputChannelCount() > 0)
            cue.setNumberOfChannels(writer->outputChannelCount());
    }
    cue.setCueType(QTXOstrellaCue::FromTracks);
    cue.setDmxdata(frame);
}

GroupContentList CueTrackContent::cueContentArrayFromMixerGroup(const GroupPtr& group) const
{
    GroupContentList content;
    const TrackList members = TrackTree::tracksOf(group);
    if (members.empty())
        return content;
    const TrackList tracks = show_.flattenedTracks();
    for (const CuePtr& cue : show_.cueScenes) {
        // The element is added before the type test, so that element i belongs to cue i even when
        // it stays empty.
        GroupCueContent& element = content.emplace_back();
        if (!isFromTracks(*cue))
            continue;
        const auto levels = cue->trackLevels();
        const auto statuses = cue->trackStatuses();
        const auto colors = cue->trackColors();
        for (const TrackPtr& track : members) {
            const int index = show_.indexOfTrackObject(track);
            const int position = TrackLayout::levelPosition(tracks, index);
            const bool xy = TrackLayout::isXYTrack(*track);
            element.firstLevels.push_back(entryAt(*levels, position));
            // Each list gets an entry for every member, with nothing where a value does not apply,
            // so one member number addresses all four lists.
            element.secondLevels.push_back(xy ? entryAt(*levels, position + 1) : std::nullopt);
            element.statuses.push_back(entryAt(*statuses, index));
            std::optional<std::pair<Color, Color>> pair;
            if (TrackLayout::isColorTrack(*track)) {
                auto entry = colors->find(TrackLayout::colorKey(index));
                if (entry != colors->end())
                    pair = entry->second;
            }
            element.colors.push_back(pair);
        }
    }
    return content;
}

void CueTrackContent::setCueContentFromGroup(const GroupPtr& group, const GroupContentList& content)
{
    const TrackList members = TrackTree::tracksOf(group);
    if (members.empty())
        return;
    const TrackList tracks = show_.flattenedTracks();
    // Cues are matched by place in the list; the shorter length guards against a cue list that has
    // changed since the content was read.
    const size_t cueCount = std::min(show_.cueScenes.size(), content.size());
    for (size_t cueIndex = 0; cueIndex < cueCount; ++cueIndex) {
        const GroupCueContent& element = content[cueIndex];
        QTXOstrellaCue& cue = *show_.cueScenes[cueIndex];
        if (element.isEmpty() || !isFromTracks(cue))
            continue;
        const size_t memberCount = std::min(members.size(), element.statuses.size());
        for (size_t member = 0; member < memberCount; ++member) {
            const TrackPtr& track = members[member];
            // Looked up anew, since the track may have another index than when the content was
            // read. A track read at index 2 and now at index 5 gets its status written to entry 5.
            const int index = show_.indexOfTrackObject(track);
            const int position = TrackLayout::levelPosition(tracks, index);
            replaceAt(*cue.trackLevels(), position, element.firstLevels[member]);
            if (TrackLayout::isXYTrack(*track))
                replaceAt(*cue.trackLevels(), position + 1, element.secondLevels[member]);
            replaceAt(*cue.trackStatuses(), index, element.statuses[member]);
            if (TrackLayout::isColorTrack(*track) && element.colors[member])
                (*cue.trackColors())[TrackLayout::colorKey(index)] = *element.colors[member];
        }
    }
}
