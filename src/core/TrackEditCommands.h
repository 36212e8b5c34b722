#pragma once

class OutputEngine;

// What follows an edit of a track's level, colour, X/Y position, blackout or solo, written
// once for every route that edits one: the mixer and its edit menu, the value keypad, the
// colour chooser, the focus pad, the track detail panel, the faders and remote control. The
// track itself is set by the route. Main thread.
class TrackEditCommands {
public:
    // The panel's colour chooser, answered with OK or Cancel, leaves the edited cue as it is.
    enum class EditedCue { Mark, Leave };

    explicit TrackEditCommands(OutputEngine& engine);

    // The stage shows the tracks as edited from the next tick on: a running crossfade ends,
    // and a recalled cue's stored frame still waiting to be copied no longer replaces them.
    // The edited cue is marked changed unless asked to be left.
    void trackDidChange(EditedCue editedCue = EditedCue::Mark);

private:
    OutputEngine& engine_;
};
