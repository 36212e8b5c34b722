#pragma once

#include "show/ShowTypes.h"

// What remote control (MIDI, Show Control, OSC) needs of the application controller: the
// console operations of other subsystems that a remote message can set off. Main thread.
class RemoteControlOwner {
public:
    virtual ~RemoteControlOwner() = default;

    // Performs a console command by its code.
    virtual void doMIDIaction(int code) = 0;
    // Switches the master output off or on again (the blackout button's action).
    virtual void blackoutAction() = 0;
    // Sets and stores the master level (0.0 to 1.0), and rebuilds the output when it shows.
    virtual void setMasterDMXOutputLevel(float level) = 0;
    // Refreshes the open editors of the selected track.
    virtual void reloadControlsPopups() = 0;
    // The cue the operator selected last, if any.
    virtual CuePtr selectedCue() const = 0;
    // A track's values were set remotely: the output and the edited cue follow as after a
    // fader move.
    virtual void trackValuesDidChange() = 0;
    // The cover flow fills the screen.
    virtual bool inCoverFlowMode() const = 0;

    // What the command dispatcher sets off: the mode switch (0 mixer, 1 stacks), the enable
    // and disable of all tracks, the mixer's cue steps, and entering and leaving the cover
    // flow and MIDI learn mode.
    virtual void changeOutputMode(int mode) = 0;
    virtual void enableAll() = 0;
    virtual void disableAll() = 0;
    virtual void loadFirstCueScene() = 0;
    virtual void loadNextCueScene() = 0;
    virtual void loadPreviousCueScene() = 0;
    virtual void enterFlowCoverMode() = 0;
    virtual void exitFlowCoverMode() = 0;
    virtual bool inMIDILearnMode() const = 0;
    virtual void enterMIDILearnMode() = 0;
    virtual void endMIDILearnMode() = 0;
};
