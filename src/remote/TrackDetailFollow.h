#pragma once

#include "show/ShowTypes.h"

class MainWindowScreen;
class TrackDetailScreen;

// The shown track detail panel after a cue was recalled from outside the panel: its values,
// its title (the learn mark, or the editable cue's name) and its lock follow the editable cue.
class TrackDetailFollow {
public:
    static void followEditableCue(
        TrackDetailScreen& detail, MainWindowScreen& window, const CuePtr& editableCue, bool inMIDILearnMode);
};
