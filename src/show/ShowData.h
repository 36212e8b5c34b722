#pragma once

#include "show/CueContentSync.h"
#include "show/CueTrackContent.h"
#include "show/ShowTypes.h"
#include "core/screens/Screens.h"
#include "platform/foundation/Color.h"

#include <QString>

#include <array>
#include <optional>

class TrackFrameWriter;

// The show the application controller holds: the track list, the cues and stacks, the
// selections, and the bookkeeping that keeps each cue's per-track content in step with the
// tracks. The engine, network and remote components work on it directly; everything here
// runs on the main thread except where a field says otherwise.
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

    CuePtr selectedCue;
    // The cue whose per-track content the live tracks show.
    CuePtr lastSelectedEditableCue;
    GroupPtr currentSelectedGroup;
    TrackPtr selectedMixerTrack;
    std::shared_ptr<Archivable> currentSelectedItemForEdit;
    TrackPtr itemToDelete;
    std::optional<QString> loadedCueName;
    bool colorDataDirty = false;
    bool hasWYSIWYGProjectInfo = false;
    TrackList xy16BitTracks;

    // Registered at launch; headless, all are missing.
    Screens screens;
    // Provided by the output engine; without one, frames built from the tracks stay zero.
    TrackFrameWriter* frameWriter = nullptr;

    CueTrackContent& cueContent() { return cueContent_; }
    CueContentSync& contentSync() { return contentSync_; }

    // The flattened track index: tracks in list order, a group's tracks at the group's place.
    TrackList flattenedTracks() const;
    // The track's index; the total number of tracks when it is not in the list.
    int indexOfTrackObject(const TrackPtr& track) const;
    // Nothing when the index is out of range.
    TrackPtr trackObjectAtIndex(int index) const;
    int totalNumberOfTracks() const;
    int totalNumberOfGroups() const;
    int numberOfCurrentTracks() const;

    // The edit and cover-flow buttons and the mixer's get-started view, for a show that holds
    // something or nothing; the cover-flow button also needs a cue.
    void updateEmptyShowControls(bool hasContent);

    // The cues recorded from the tracks (cue type 0), the only ones with per-track content.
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
    CueTrackContent cueContent_;
    CueContentSync contentSync_;
};
