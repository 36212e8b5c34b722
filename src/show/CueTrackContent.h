#pragma once

#include "platform/foundation/Color.h"
#include "show/ShowTypes.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class ShowData;

// One cue's content for the tracks of one group, in the group's order. Empty for a cue that
// was not recorded from the tracks.
struct GroupCueContent {
    std::vector<std::optional<float>> firstLevels; // level, or X of an X/Y track
    std::vector<std::optional<float>> secondLevels; // Y of an X/Y track, else nothing
    std::vector<std::optional<int>> statuses;
    std::vector<std::optional<std::pair<Color, Color>>> colors; // colour tracks only

    bool isEmpty() const { return statuses.empty(); }
};
// One element per cue of the show, in cue list order.
using GroupContentList = std::vector<GroupCueContent>;

// The per-track content of the cues recorded from the tracks (FromTracks): one status per
// track, one level per track (X and Y for an X/Y track) and a colour pair per colour track,
// all addressed by the flattened track index. Records it from the live tracks, applies it
// back to them and rebuilds cue frames from the tracks.
class CueTrackContent {
public:
    explicit CueTrackContent(ShowData& show);

    // Records the live tracks into a dirty cue; the cue stays dirty.
    void updateLevelDataForCue(const CuePtr& cue);
    // Rebuilds a dirty cue's frame from the tracks (type 0 only) and clears its dirty flag.
    void updateTrackDataForCue(const CuePtr& cue);
    // Applies the cue's content to the live tracks and rebuilds its frame from them (the cue
    // becomes type 0). Without force, every applied track's mixer column is refreshed.
    void updateTrackLevelsForCue(const CuePtr& cue, bool force);
    // Brings every dirty cue up to date, then loads the editable cue into the tracks again.
    void updateDataForAllCueScenes();
    // Marks every other cue inactive and not loaded; tracks and output stay as they are.
    void loadCueSceneWithoutOutput(const CuePtr& cue);
    void markCueDataDirty();

    // A new cue named `name` recorded from the live tracks, clean.
    CuePtr recordCueFromTracks(const QString& name);

    // The content of the group's tracks in every cue, and its restore at the group's
    // current place (around a move of the group).
    GroupContentList cueContentArrayFromMixerGroup(const GroupPtr& group) const;
    void setCueContentFromGroup(const GroupPtr& group, const GroupContentList& content);

private:
    // Rebuilds the frame of every dirty tracks cue but `except` and clears its flag. Each cue's
    // content passes through the live tracks, which then get back what they held: refreshing a
    // cue moves no fader and changes nothing on stage.
    void refreshDirtyCues(const CuePtr& except);
    // The frame the output would send for the live tracks, into the cue (which becomes type 0).
    void buildFrameFromTracks(QTXOstrellaCue& cue);
    void applyTrackContent(QTXOstrellaCue& cue, const TrackList& tracks, bool force);

    ShowData& show_;
};
