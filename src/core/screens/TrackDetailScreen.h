#pragma once

#include <QString>

// What remote control needs of the track detail panel.
class TrackDetailScreen {
public:
    virtual ~TrackDetailScreen() = default;

    // The panel is the one shown in place of the mixer.
    virtual bool isShowing() const = 0;
    // The name of the track or group it shows.
    virtual QString representedItemName() const = 0;
    virtual void updateTrackInfo() = 0;
    virtual void setIsLocked(bool locked) = 0;
    virtual void setIsInLearnInputControlMode(bool learning) = 0;
    // Its MIDI learn action button, shown only while MIDI is connected.
    virtual void setLearnActionButtonHidden(bool hidden) = 0;
};
