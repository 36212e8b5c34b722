#pragma once

#include "show/ShowTypes.h"

// What the show's own work tells whoever shows it. Each call here does nothing: a show with
// nobody watching (headless, tests) keeps these; the application controller hands the show
// one that carries each report to its screens.
class ShowViews {
public:
    virtual ~ShowViews() = default;

    // The list of tracks and groups was rebuilt or reordered.
    virtual void trackListChanged() {}
    // A track left the list (or a group); its column goes.
    virtual void trackRemoved(const TrackPtr&) {}
    // The tables of tracks and groups should be read again.
    virtual void trackTablesChanged() {}
    // A track took new values from a cue.
    virtual void trackValuesChanged(const TrackPtr&) {}
    // The tracks took a cue's content; whether that cue is locked against edits.
    virtual void tracksCueLocked(bool) {}
    // The show holds something (tracks, groups or cues) or nothing.
    virtual void showContentChanged(bool) {}
};
