#pragma once

// What the window's toolbars and menus ask of the output: the master toolbar's output mode,
// level, blackout and mixer actions, and the step before adding a track. OutputController
// carries them out.
class OutputCommands {
public:
    // Mixer mode (0) or stacks mode (1).
    virtual void changeOutputMode(int mode) = 0;
    virtual void setMasterDMXOutputLevel(float level) = 0;
    virtual void blackoutAction() = 0;
    // Each asks to unlock a locked edited cue first.
    virtual void disableAllAction() = 0;
    virtual void enableAllAction() = 0;
    virtual void unSoloAllTracks() = 0;
    // Before the tracks change: the editable cue is recalled again when no cue, or only a cue
    // not recorded from tracks, is on; without an editable cue the selected cue is switched off.
    virtual void jumpToLastSelectedEditableCue() = 0;

protected:
    ~OutputCommands() = default;
};
