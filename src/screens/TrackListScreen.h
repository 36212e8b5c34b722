#pragma once

#include "show/ShowTypes.h"

// What the application controller needs of the list of tracks and groups beside the mixer.
class TrackListScreen {
public:
    virtual ~TrackListScreen() = default;

    // Opens the group (just made, or double tapped in the mixer): the mixer shows only its
    // tracks, the group toolbar slides in and the list holds the group's screen. While a
    // group is already shown, the mixer, toolbar and list switch to this one in place.
    virtual void openGroup(const GroupPtr& group) = 0;
    // The mixer shows only one group's tracks.
    virtual bool showsGroupInMixer() const = 0;
    // The list leaves edit mode, with the mixer and the cue pages.
    virtual void finishEditListView() = 0;
    // A new project closes the open group: the mixer shows every track from the start, the
    // group toolbar slides out quickly and the list returns to its first page.
    virtual void leaveGroupAtOnce() = 0;
};
