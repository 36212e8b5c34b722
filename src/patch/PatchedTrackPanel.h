#pragma once

#include "show/ShowTypes.h"

class TrackChannelsViewController;

// The track detail panel as its patch work sees it: the track shown and its channel grid.
class PatchedTrackPanel {
public:
    virtual ~PatchedTrackPanel() = default;
    virtual TrackPtr representedItem() const = 0;
    // Null until the panel is first opened.
    virtual TrackChannelsViewController* channelsViewController() const = 0;
};
