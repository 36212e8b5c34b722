#pragma once

#include "screens/CoverFlowScreen.h"
#include "screens/ScreenLink.h"
#include "show/ShowTypes.h"

class CuePagesScreen;
class MainWindowScreen;
class OutputEngine;
class ShowData;
struct ControllerState;

// The cover flow of cue pictures as the controller runs it: one tile per cue of the cue list,
// the full-screen mode on the console (entered, on, left) and the cover flow that the external
// display takes over. It is the data source and listener of whichever cover flow exists.
class CoverFlowCommands {
public:
    struct Screens {
        ScreenLink<CoverFlowScreen> coverFlow;
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<MainWindowScreen> mainWindow;
    };

    CoverFlowCommands(ShowData& show, ControllerState& state, OutputEngine& engine, Screens screens);

    // What the cover flow asks.
    int numberOfImages() const;
    // Null outside the cue list: the row may still show tiles of cues deleted since.
    CuePtr cueAt(int index) const;
    void didChangeIndex(int index);
    // Switches the cue on or off, loading it with its fade.
    void didSelect(int index);
    // A renamed cue in the middle of the row shows its new name there.
    void cueRenamed(const CuePtr& cue);

    // On the first active cue, framed; without one on tile 0, unframed.
    CoverFlowScreen::Start start() const;

    // Refused while the mode is on or being entered, and while the external display has the
    // cover flow.
    void enterFlowCoverMode();
    // Dropped during the entry animation.
    void exitFlowCoverMode();
    bool coverFlowEntered() const { return coverFlowEntered_; }
    // Whatever cover flow exists goes at once; an open mode ends with the controls back.
    void dropCoverFlow();
    // Rebuilds the external display's cover flow for a changed cue list.
    void resetCoverFlow();
    // A cue was loaded: the external display's cover flow moves to it and frames it while it
    // is on; `alsoInMode` (the cue steps) moves the console's own mode too.
    void followLoadedCue(const CuePtr& cue, bool alsoInMode);
    // After the blackout switched: the shown cover flow's label follows the output.
    void showBlackoutLabel();
    // A cue's picture changed; without a cue every picture is read anew.
    void updateCoverFlow(const CuePtr* cue);

private:
    void coverFlowDidEnter();
    void coverFlowExited();

    ShowData& show_;
    ControllerState& state_;
    OutputEngine& engine_;
    Screens screens_;
    bool coverFlowEntered_ = false;
};
