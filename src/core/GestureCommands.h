#pragma once

#include "screens/ScreenLink.h"
#include "show/ShowTypes.h"

#include <QLatin1String>

class CoverFlowCommands;
class CoverFlowScreen;
class GesturePadScreen;
class MainWindowScreen;
class OutputController;
class OutputEngine;
class RemoteControlOwner;
class ShowData;
class StackPlayScreen;
class TrackDetailScreen;
struct ShowSelection;

// What the gestures of the full-screen pad do: stepping through cues (or through the stack in
// stack mode), switching blackout and writing the gesture's name on the pad. A gesture that
// changes nothing writes nothing, so a slow pinch, which repeats at every change, acts once.
class GestureCommands {
public:
    static constexpr QLatin1String kFirstCue{"First Cue"};
    static constexpr QLatin1String kNextCue{"Next Cue"};
    static constexpr QLatin1String kPreviousCue{"Previous Cue"};
    static constexpr QLatin1String kUp{"Up"};
    static constexpr QLatin1String kDown{"Down"};
    static constexpr QLatin1String kDoubleTap{"Double Tap"};
    static constexpr QLatin1String kEnableBlackout{"Enable Blackout"};
    static constexpr QLatin1String kDisableBlackout{"Disable Blackout"};
    // Name and count of the pad without an active cue.
    static constexpr QLatin1String kNoCue{"-"};

    struct Screens {
        ScreenLink<GesturePadScreen> pad;
        ScreenLink<StackPlayScreen> stackPlay;
        ScreenLink<CoverFlowScreen> coverFlow;
        ScreenLink<TrackDetailScreen> trackDetail;
        ScreenLink<MainWindowScreen> mainWindow;
    };

    GestureCommands(ShowData& show, ShowSelection& selection, OutputEngine& engine, OutputController& output,
        CoverFlowCommands& coverFlow, RemoteControlOwner& owner, Screens screens);

    void swipeRight();
    void swipeLeft();
    void swipeUp();
    void swipeDown();
    void doubleTap();
    void pinchIn();
    void pinchOut();

    // The cue steps of every caller (gestures, MIDI, OSC); the open editors, the track detail,
    // the cover flow and the pad follow a step taken.
    void loadFirstCueScene();
    void loadNextCueScene();
    void loadPreviousCueScene();
    // Fills the pad with the selected cue, or with "-" without one; in stacks mode with the
    // current item of the shown stack, counted among that stack's items.
    void showSelectedCue();
    // The cue's name, picture and place in the cue list on the pad.
    void loadGestureCueInfoforCue(const CuePtr& cue);
    // "#3 of 7" for the third of seven cues.
    static QString countText(int position, int total);

private:
    bool inStackMode() const;
    void stepped(const CuePtr& target, QLatin1String caption);
    void stepInStack(void (StackPlayScreen::*step)(), QLatin1String caption);
    void showStackItem();
    void showBlackoutLabel(bool shown);

    ShowData& show_;
    ShowSelection& selection_;
    OutputEngine& engine_;
    OutputController& output_;
    CoverFlowCommands& coverFlow_;
    RemoteControlOwner& owner_;
    Screens screens_;
};
