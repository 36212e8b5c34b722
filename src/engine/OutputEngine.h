#pragma once

#include "engine/Crossfade.h"
#include "engine/CueGo.h"
#include "engine/FrameOutput.h"
#include "engine/MixerCrossfade.h"
#include "engine/OutputSenders.h"
#include "engine/OutputState.h"
#include "engine/PlaybackReporter.h"
#include "engine/StackPlayer.h"
#include "engine/TrackDMXConverter.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LifetimeGuard.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OutputShow;
class PlaybackObserver;
class QTXOstrellaCueStackItem;
class Timer;

// The playback and DMX engine: the output frame and its flags, the two senders, and the
// playback threads of the mixer's crossfade, of stack playback and of GO and fade-out. The
// application controller owns one and forwards to it; everything here is called on the main
// thread unless it says otherwise.
class OutputEngine {
public:
    explicit OutputEngine(Clock& clock = Clock::steady());
    ~OutputEngine();
    OutputEngine(const OutputEngine&) = delete;
    OutputEngine& operator=(const OutputEngine&) = delete;

    OutputState& state() { return state_; }
    const OutputState& state() const { return state_; }
    OutputSettings& settings() { return settings_; }
    OutputSenders& senders() { return senders_; }
    FrameOutput& output() { return output_; }
    TrackDMXConverter& converter() { return converter_; }
    void setObserver(PlaybackObserver* observer) { reporter_.setObserver(observer); }
    PlaybackObserver* observer() const { return reporter_.observer(); }
    void setStackSelectionHook(std::function<void()> hook) { reporter_.setStackSelectionHook(std::move(hook)); }
    // What the frame is built from; without a show, frames from the tracks and cues are zero.
    void setShow(const OutputShow* show) { show_ = show; }

    // (Re)starts the output tick at the frame rate, a waiting change leaving in the next pass of
    // the main loop; invalidateTimer() stops it.
    void resetTimer();
    void invalidateTimer();
    // Whether a frame would go anywhere, by the senders present and switched on.
    bool isSenderAvailable() const;
    // The tick: passes on the mixer crossfade's progress, then builds and sends unless no
    // sender is available or a crossfade or stack playback writes the frames.
    void updateOutputData();
    // Rebuilds the output frame from its source when the output has changed (the tracks or
    // the active cue in mixer mode, the current stack item in stacks mode) and sends it.
    void buildDMXDataAndOutput();
    // Builds the frame as the next tick would, before there is a sender to take it, so that
    // senders started next send the show from their first packet; the change stays waiting
    // for the tick.
    void buildFrameBeforeSendersStart();
    // The current stack item's frame at once (zero frame when there is none), for a switch
    // to stacks mode.
    void outputCurrentStackItem();
    void sendBlackoutFrame() { output_.sendBlackoutFrame(); }
    // A sender came, went or restarted, or took a new rate: the senders are handed what the
    // stage shows. In mixer mode that is rebuilt by the next tick. In stacks mode the stage
    // may not show the current item (a stack stopped mid-fade, or faded to black at its end),
    // so the frame last handed out goes out again, and a playing stack hands out its next
    // frame itself.
    void sendersDidChange();
    // The frame a sender starting now begins with: the frame last handed out, as long as there
    // is one (after a crossfade or a stack's fade, the output frame still holds the frame the
    // fade started from); otherwise the output frame.
    DmxFrame frameOnStage() const;
    // Asks the next build in mixer mode to copy the active cue. The request holds only while
    // the set of active cues stays as it is now: once any change (a freeze, a keypad or
    // remote level, enable all) alters it, the source is chosen afresh, so the pending copy
    // never turns into a frame of zeros for a cue that is no longer on.
    void requestActiveCueCopy();
    // A recall's copy of its cue still waiting for a build is dropped: the next build is from
    // the tracks, which something newer than the cue's stored frame has changed.
    void dropActiveCueCopy();
    // The source the next mixer-mode build uses, with a request dropped whose active cues
    // have changed since it was made.
    int outputType();
    // Something the frame shows has changed: a mixer crossfade ends and the frame is rebuilt,
    // by the next tick or, when the tick runs and nothing was built for a period, in the next
    // pass of the main loop. Returns whether a crossfade was running.
    bool outputDataDidChange();
    // How the frame is sent has changed, not what it shows: rebuilt as above, while a
    // crossfade runs on.
    void outputFormatDidChange();

    // Bounds the level to 0.0 to 1.0 and stores it; a NaN is ignored (returns false).
    bool setMasterDMXOutputLevel(float level);
    // The master level button's title: the whole percentage, halves to even ("12%" for 0.125).
    static QString masterLevelTitle(float level);

    // Ends a running crossfade of the mixer, a GO or a fade-out, and waits for a GO or fade-out
    // to let go of the output frame. Returns whether one was running. Playing stacks keep
    // theirs: the run ends its crossfades itself, and one cut short would leave the stage an
    // item ahead of the stack's selection.
    bool stopCrossfade();

    // The mixer's crossfade on its playback thread, one step per frame period, from `from` to
    // `to` over `seconds`; a running one is interrupted and the new one starts from its last
    // mixed frame. `progress` hears the newest progress from the next tick after steps that
    // sent a frame. Returns false, starting nothing, while stack playback owns the output frame.
    bool startCrossfade(const DmxFrame& from, const DmxFrame& to, float seconds, MixerCrossfade::Progress progress);
    // Waits until the mixer's crossfade has ended by itself or been stopped.
    void waitUntilCrossfadeEnded() { mixerCrossfade_.waitUntilEnded(); }

    // Starts stack playback at the current stack and item, taking the output frame from a
    // GO that still runs. Returns false when the current stack is missing or empty.
    bool startStackPlayback(PlaybackShow show);
    // Stops stack playback and waits until its run has ended.
    void stopStackPlayback();
    bool isPlaybackRunning() const { return state_.playbackThreadAlive; }

    // The stack play screen's commands, on the show's stacks. Starting shows the playing
    // state; stopping shows the stopped state and takes the stack list's selection.
    void startStackPlayback(const StackList& stacks);
    void stopStackPlayback(int stackListSelection);
    // A playing run restarts so that the new loop mode applies.
    void loopModeDidChange(const StackList& stacks);
    // Moving the position: a playing run stops, moves and starts again at the new position;
    // otherwise the output GOes to the new item (when "OutputOnStackCueChange" is on).
    void resetAllCueStacksPlayback(const StackList& stacks);
    void resetPositionInCueStack(const StackList& stacks);
    void backwardInCueStack(const StackList& stacks);
    void forwardInCueStack(const StackList& stacks);
    void changePlayStackSelectionIndex(const StackList& stacks, int stackIndex);
    void changeCueStackSelectionIndex(const StackList& stacks, int stackIndex, int cueIndex);
    // The lists of `stacks` were edited on the main thread. A playback thread plays the copy
    // made when it started, so a running one is restarted from a fresh copy at the given
    // stack and item, pulled into range of the edited lists.
    void stacksDidChange(const StackList& stacks, int stackIndex, int cueIndex);
    // Fade and hold times of `stacks` were edited on the main thread. A running playback takes
    // them into its copy and plays on: each item holds, and each fade runs, with the times it
    // has when it begins.
    void stackTimesDidChange(const StackList& stacks);
    void loadPreviousStack(const StackList& stacks);
    void loadNextStack(const StackList& stacks);
    // The stack of `stacks` the stack play screen shows; null when the index is out of range.
    std::shared_ptr<QTXOstrellaCueStack> shownStack(const StackList& stacks) const;

    // GO and fade-out to a stack item (the caller sets useMSCTimedGoLength first).
    void goToCueTransitionForCueItem(const QTXOstrellaCueStackItem& item);
    void fadeOutCueTransitionForCueItem(const QTXOstrellaCueStackItem& item);
    void goToCue(PlaybackItem item) { go_.go(std::move(item)); }
    // The stack play list shows the current item; the stack list and the play list show the
    // current stack and item.
    void setCueStackSelection() { reporter_.setCueStackSelection(); }
    void setMultiCueStackSelection() { reporter_.setMultiCueStackSelection(); }
    void fadeOutCue(PlaybackItem item) { go_.fadeOut(std::move(item)); }
    // Ends a running GO (or a recall's crossfade) and makes the frame last handed to the senders
    // the start of the next one; the output frame is left as it is when no sender has a frame.
    void stopGo();
    // Waits until a GO or fade-out has ended, by itself or stopped, its reports posted.
    void waitUntilGoEnded() { go_.waitUntilEnded(); }

private:
    // Switches `inTransitionMode` off, stops the mixer's crossfade and waits for a GO or
    // fade-out to let go of the output frame. Returns whether a transition was running.
    bool endTransition();
    // Stops a playing run, or else ends a running GO when `stopsGo`; returns whether it played.
    bool beginMove(bool stopsGo);
    // Restarts a run that played, or else GOes to the current item when the position moved.
    void endMove(const StackList& stacks, bool wasPlaying, bool moved);
    void selectStack(int stackIndex);
    Clock::Duration framePeriod() const;
    // A change that comes while the tick idles leaves at once instead of waiting up to a
    // period for the tick; the ticks then count from that build, so frames are never built
    // more often than the frame rate.
    void scheduleEarlyTick();
    void earlyTick();
    bool builtWithinPeriod() const;
    void chooseSource();
    void buildFromSource();
    void buildFromTracks();
    void copyActiveCue();
    CueList activeCues() const;
    bool activeCuesChangedSinceRequest() const;
    // False when the shown stack has no item at the current index (the frame is zeroed).
    bool copyCurrentStackItem();
    void copyCue(const QTXOstrellaCue* cue);

    Clock& clock_;
    OutputState state_;
    OutputSettings settings_;
    OutputSenders senders_;
    FrameOutput output_{state_, settings_, senders_};
    Crossfade crossfade_{state_, output_};
    PlaybackReporter reporter_{state_, settings_};
    CueGo go_{state_, output_, crossfade_, reporter_, clock_};
    StackPlayer player_{state_, settings_, output_, crossfade_, reporter_, clock_};
    MixerCrossfade mixerCrossfade_{state_, crossfade_, clock_};
    TrackDMXConverter converter_{state_, settings_};
    const OutputShow* show_ = nullptr;
    // The active cues when the copy of the active cue was asked for.
    std::vector<std::weak_ptr<QTXOstrellaCue>> requestedWith_;

    std::shared_ptr<Timer> mainTimer_;
    std::optional<Clock::TimePoint> lastBuild_;
    bool earlyTickQueued_ = false;
    // Early ticks queued for the main loop do nothing once the engine is gone.
    LifetimeGuard lifetime_;
};
