#pragma once

#include "platform/foundation/LifetimeGuard.h"

#include <atomic>
#include <functional>

class PlaybackObserver;
struct OutputSettings;
struct OutputState;

// Hands the engine's reports to the screens on the main thread without waiting, so that a
// playback thread never blocks on the main thread (which may itself be waiting for it).
// Reports still queued when the reporter goes away are dropped.
class PlaybackReporter {
public:
    using Report = void (PlaybackObserver::*)();
    // Names one stack playback run, so that the reports of a run that has since been replaced
    // are dropped: a late "finished" of the old run must not stop the new one.
    using RunId = unsigned;

    PlaybackReporter(OutputState& state, const OutputSettings& settings);
    PlaybackReporter(const PlaybackReporter&) = delete;
    PlaybackReporter& operator=(const PlaybackReporter&) = delete;

    // Main thread; nullptr reports to nobody.
    void setObserver(PlaybackObserver* observer) { observer_ = observer; }
    PlaybackObserver* observer() const { return observer_; }
    // Main thread: what follows every move of the stack selection in stacks mode (the cue
    // screens make the current item's cue the selected one).
    void setStackSelectionHook(std::function<void()> hook) { stackSelectionHook_ = std::move(hook); }

    // Queued to a later pass of the main loop.
    void report(Report report);
    // Main thread: a new stack playback run begins; reports of earlier runs are dropped.
    RunId beginRun() { return ++currentRun_; }
    // Queued like report(), delivered only while `run` is the latest run begun.
    void report(Report report, RunId run);
    // At once; main thread only.
    void reportNow(Report report);
    // Main thread: the selection was moved by hand; the cue screens follow it.
    void selectionDidChange();
    // Pushes the current item (`selectedCueIndex`) to the stack play list.
    void setCueStackSelection();
    // Pushes the current stack and item to the stack list and the play list.
    void setMultiCueStackSelection();

private:
    struct Selection {
        int stackIndex;
        int cueIndex;
    };
    void perform(void (PlaybackReporter::*work)(const Selection&));
    void showCueStackSelection(const Selection& selection);
    void showMultiCueStackSelection(const Selection& selection);
    void afterSelectionChange();

    OutputState& state_;
    const OutputSettings& settings_;
    PlaybackObserver* observer_ = nullptr;
    std::function<void()> stackSelectionHook_;
    std::atomic<RunId> currentRun_{0};
    LifetimeGuard lifetime_;
};
