#pragma once

#include "remote/RemoteScreens.h"

#include <QString>

class RemoteControlOwner;
class RemoteStackControl;
class ShowData;

// A cue button pressed from remote control (MIDI cue buttons and scrub, OSC cue addresses):
// the cue toggles, the controller loads it, and the screens follow. Main thread.
class RemoteCueControl {
public:
    RemoteCueControl(ShowData& show, RemoteControlOwner& owner, const RemoteScreens& screens);

    // Toggles the cue at the index of the cue list and brings the screens to it; the cover
    // flow follows when `moveCoverFlow` is set. An index outside the list does nothing.
    void toggleCue(int index, bool inMIDILearnMode, bool moveCoverFlow = true);
    // The cue selection scrub at a position 0.0 to 1.0: in stacks mode the shown stack moves
    // to the item there; in mixer mode the cue there toggles, unless it is the selected or the
    // editable cue, and the cover flow scrolls along.
    void scrub(float position, bool inMIDILearnMode, RemoteStackControl& stacks);

private:
    ShowData& show_;
    RemoteControlOwner& owner_;
    ScreenLink<TrackDetailScreen> trackDetail_;
    ScreenLink<CuePagesScreen> cuePages_;
    ScreenLink<CoverFlowScreen> coverFlow_;
    ScreenLink<MainWindowScreen> mainWindow_;
};
