#pragma once

#include "show/ShowTypes.h"

#include <QString>

// What the application controller and remote control need of the track detail panel.
class TrackDetailScreen {
public:
    virtual ~TrackDetailScreen() = default;

    // The panel is the one shown in place of the mixer.
    virtual bool isShowing() const = 0;
    // The name of the track or group it shows.
    virtual QString representedItemName() const = 0;
    // The track it shows (the selected track of the patch operations), or null.
    virtual TrackPtr representedItem() const = 0;
    virtual void updateTrackInfo() = 0;
    virtual void setIsLocked(bool locked) = 0;
    virtual void setIsInLearnInputControlMode(bool learning) = 0;
    // Opens the panel on the track in place of the main controls, sliding in when animated.
    virtual void loadDetailViewForTrack(const TrackPtr& track, bool animate) = 0;
    // Shows the panel's track again after its type, colour mode or channel types changed.
    virtual void trackDetailsViewNeedReresh() = 0;
    // Opens the channel type picker for the channel (1 to 512) of the shown track.
    virtual void channelTypeDialogue(int) {}
};
