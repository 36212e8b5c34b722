#pragma once

#include "show/ShowTypes.h"

#include <QString>

#include <optional>

// What the operator has selected or is editing in the show. It belongs to the session, not to
// the show: the project file does not keep it.
struct ShowSelection {
    CuePtr selectedCue;
    // The group whose tracks the track table shows.
    GroupPtr currentSelectedGroup;
    // The track, group or cue the edit menu acts on.
    TrackItem currentSelectedItemForEdit;
    // The track whose deletion waits for the operator's answer.
    TrackPtr itemToDelete;
    // The cue whose deletion waits for the operator's answer.
    CuePtr cueToDelete;
    // The cue whose detail popover is open.
    CuePtr currentCueEdit;
    std::optional<QString> loadedCueName;
};
