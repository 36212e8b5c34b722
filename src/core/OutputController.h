#pragma once

#include "core/CueRecall.h"
#include "core/OutputCommands.h"
#include "core/TrackEditCommands.h"
#include "engine/OutputShow.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/ScreenLink.h"
#include "show/ShowTypes.h"

#include <QString>

#include <memory>

class AlertScreen;
class CuePagesScreen;
class MainWindowScreen;
class MixerScreen;
class OutputEngine;
class ShowData;
struct ShowSelection;
class Timer;

// The application controller's share of the output: it hands the engine the show to build
// frames from, keeps the engine's settings in step with the settings store, and carries out
// the output, cue and stack commands that need the show and its screens. Main thread.
class OutputController final : public OutputShow, public OutputCommands {
public:
    OutputController(ShowData& show, ShowSelection& selection, OutputEngine& engine, ScreenLink<MixerScreen> mixer,
        ScreenLink<MainWindowScreen> mainWindow, ScreenLink<AlertScreen> alerts, ScreenLink<CuePagesScreen> cuePages);
    ~OutputController() override;
    OutputController(const OutputController&) = delete;
    OutputController& operator=(const OutputController&) = delete;

    // What follows every edit of a track, whichever route made it.
    TrackEditCommands& trackEdits() { return trackEdits_; }

    // What the frame is built from.
    const TrackItemList& trackItems() const override;
    const CueList& cueScenes() const override;
    CuePtr selectedCue() const override;
    CuePtr lastSelectedEditableCue() const override;
    StackPtr shownStack() const override;

    // Something the frame shows changed.
    void outputDataDidChange();
    // A track's values were set from a fader: the mixer's, the track detail panel's or a remote
    // one (MIDI, OSC). A track edit (the frame is built from the tracks again, the edited cue
    // is marked dirty) after which the edited cue is recalled when it is off, and a locked one
    // asks to be unlocked.
    void outputDataDidChangeFromFader();
    void jumpToLastSelectedEditableCue() override;
    // The locked-cue question for the edited cue; OK unlocks it.
    void askToUnlock();
    bool editedCueIsLocked() const;
    // The progress cursors of the selected and the editable cue show their fades complete.
    void showCrossfadeEnded();

    void changeOutputMode(int mode) override;
    void setMasterDMXOutputLevel(float level) override;
    void blackoutAction() override;
    // Blackout on or off by gesture; each acts only when it changes the output, and says so.
    bool gesturePinchIn();
    bool gesturePinchOut();
    void soloTrack(const TrackPtr& track);
    void unSoloTrack(const TrackPtr& track);
    void unSoloAllTracks() override;
    // The mixer's menu commands (disableAllAction, enableAllAction) ask to unlock a locked
    // edited cue first; the remote-control ones do not.
    void disableAllAction() override { setAllTracksBlackout(true, true); }
    void enableAllAction() override { setAllTracksBlackout(false, true); }
    void disableAll();
    void enableAll() { setAllTracksBlackout(false, false); }

    // Recalls the cue (crossfading over its fade-in time when asked), or fades it out when it
    // was switched off.
    void loadCueScene(const CuePtr& cue);
    void loadCue(const CuePtr& cue, bool shouldFade);
    // Each answers the cue it stepped to; null when it did not step (at either end, or without
    // a selected cue).
    CuePtr loadFirstCueScene();
    CuePtr loadPreviousCueScene();
    CuePtr loadNextCueScene();

    // The stack play list's progress bars follow the playback ten times a second.
    void startTransitionProgressTimer();
    void stopTransitionProgressTimer();
    void startProgressTimer();
    void stopProgressTimer();

    // The current stack item's cue becomes the selected cue, without output.
    void updateControlsOnStackChange();

private:
    void readSettings();
    void switchBlackoutOn();
    void switchBlackoutOff();
    void setAllTracksBlackout(bool blackout, bool asksToUnlock);
    void apply(const CueRecall& recall, const CuePtr& recalled);
    void apply(const CueRecall::Action& action);
    // Switched off, the cue fades out to black over its own fade-in time.
    static CuePtr blackAfter(const CuePtr& cue);
    void crossfade(const CuePtr& from, const CuePtr& to);
    CuePtr selectCue(int offset, bool first);
    // In stacks mode with no stack playing and no GO running, the stage stands where the stack
    // left it, which may be off its current item (faded to black at its end, stopped midway):
    // the master level and the blackout then apply to the stage as it stands, not to a frame
    // rebuilt from the current item.
    bool stackStageStands() const;
    // The blackout just switched reaches the stage; in mixer mode it ends a running crossfade.
    void showBlackoutChange();

    ShowData& show_;
    ShowSelection& selection_;
    OutputEngine& engine_;
    TrackEditCommands trackEdits_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<AlertScreen> alerts_;
    ScreenLink<CuePagesScreen> cuePages_;
    NotificationCenter::ObserverId settingsObserver_ = NotificationCenter::ObserverId::None;
    std::shared_ptr<Timer> stackTransitionProgressTimer_;
    std::shared_ptr<Timer> stackCueProgressTimer_;
};
