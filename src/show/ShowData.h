#pragma once

#include "platform/foundation/Color.h"
#include "show/CueContentSync.h"
#include "show/CueTrackContent.h"
#include "show/ShowTypes.h"
#include "show/ShowViews.h"

#include <QString>

#include <array>
#include <optional>

class TrackFrameWriter;

// The show the application controller holds: the track list, the cues and stacks, and the
// bookkeeping that keeps each cue's per-track content in step with the tracks. The engine,
// network and remote components work on it directly; everything here runs on the main thread
// except where a field says otherwise. What the operator has selected is not part of it.
class ShowData {
public:
    static constexpr int kProjectColorSlots = 12;

    ShowData();
    ShowData(const ShowData&) = delete;
    ShowData& operator=(const ShowData&) = delete;

    // The mixer's entries in order: tracks and groups. Lists hold no null entries.
    TrackItemList trackItems;
    CueList cueScenes;
    StackList playbackStacks;
    // The project's swatch colours; an empty slot holds no colour.
    std::array<std::optional<Color>, kProjectColorSlots> projectColors{};

    // The cue whose per-track content the live tracks show; the project file keeps it.
    CuePtr lastSelectedEditableCue;
    bool colorDataDirty = false;
    bool hasWYSIWYGProjectInfo = false;
    TrackList xy16BitTracks;

    // Provided by the output engine; without one, frames built from the tracks stay zero.
    TrackFrameWriter* frameWriter = nullptr;

    // Who hears of the show's changes; until one is set, nobody.
    ShowViews& views() const { return *views_; }
    void setViews(ShowViews& views) { views_ = &views; }

    CueTrackContent& cueContent() { return cueContent_; }
    CueContentSync& contentSync() { return contentSync_; }

    // The flattened track index: tracks in list order, a group's tracks at the group's place.
    TrackList flattenedTracks() const;
    // The track's index; the total number of tracks when it is not in the list.
    int indexOfTrackObject(const TrackPtr& track) const;
    // Nothing when the index is out of range.
    TrackPtr trackObjectAtIndex(int index) const;
    int totalNumberOfTracks() const;
    // Neither a track (in the list or a group) nor a cue.
    bool isEmpty() const;
    int totalNumberOfGroups() const;
    int numberOfCurrentTracks() const;

    // The cues recorded from the tracks (FromTracks), the only ones with per-track content.
    CueList cuesFromTracks() const;

    // The next default cue name that no cue of the show has ("Cue 4", "Cue 3-1", ...).
    QString nextAvailableCueName() const;
    // Puts the cue into the cue list: in place of the first cue of the same name, taking over
    // its active flag, picture and fade-in time, or else at the end. Returns whether a cue
    // was replaced.
    bool placeCueScene(const CuePtr& cue);
    // Every stack item whose cue has this cue's name now refers to this cue.
    void replaceCueInStackItems(const CuePtr& cue);

private:
    ShowViews unwatched_;
    ShowViews* views_ = &unwatched_;
    CueTrackContent cueContent_;
    CueContentSync contentSync_;
};
