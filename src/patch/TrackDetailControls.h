#pragma once

#include "show/ShowTypes.h"

class View;

// The shown track's own controls on the left of the track detail panel.
class TrackDetailControls {
public:
    virtual ~TrackDetailControls() = default;
    virtual View* view() = 0;
    virtual TrackPtr representedItem() const = 0;
    // The track and where it stands among the show's tracks.
    virtual void setTrack(const TrackPtr& track, int position, int count) = 0;
    virtual int trackPos() const = 0;
    virtual int trackCount() const = 0;
    virtual void viewWillAppear(bool animated) = 0;
    virtual void updateTrackInfo() = 0;
    virtual void setIsLocked(bool locked) = 0;
    virtual bool isLocked() const = 0;
    virtual void setIsInLearnInputControlMode(bool learning) = 0;
};
