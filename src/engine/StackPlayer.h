#pragma once

#include "engine/PlaybackShow.h"
#include "platform/foundation/WorkerThread.h"

#include <memory>

class Clock;
class Crossfade;
class FrameOutput;
class PlaybackReporter;
struct OutputSettings;
struct OutputState;

// Stack playback, on a playback thread kept from run to run: holds each stack item's cue for
// its hold time, sending its frame at the frame rate, crossfades to the next item over that
// item's fade-in time (timed: a late step skips to the one due), and moves on through the
// stack and, by the loop mode, through the show's other stacks. While it runs it owns the
// output frame (`cuePlaybackEnabled`).
class StackPlayer {
public:
    enum LoopMode { LoopStack = 0, PlayStackOnce = 1, PlayItemOnce = 2, LoopAllStacks = 3, PlayAllStacksOnce = 4 };

    StackPlayer(OutputState& state, const OutputSettings& settings, FrameOutput& output, Crossfade& crossfade,
        PlaybackReporter& reporter, Clock& clock);
    ~StackPlayer();
    StackPlayer(const StackPlayer&) = delete;
    StackPlayer& operator=(const StackPlayer&) = delete;

    // Starts playing at the current stack and item, after stopping a run that still plays.
    // Returns false, starting nothing, when the current stack is missing or empty.
    bool start(PlaybackShow show);
    // Asks the run to stop and waits until it has ended (within about one frame period).
    void stop();
    // The fade and hold times of `edited` replace those of the running copy, stack by stack
    // where a stack has as many items as the copy. An item takes its times as it begins, and
    // the fade into the next item as the fade begins.
    void takeTimes(const PlaybackShow& edited);

    struct Run;

private:
    void run(Run& run);

    OutputState& state_;
    const OutputSettings& settings_;
    FrameOutput& output_;
    Crossfade& crossfade_;
    PlaybackReporter& reporter_;
    Clock& clock_;
    // Main thread: the run started last, whose times an edit replaces.
    std::shared_ptr<Run> current_;
    WorkerThread thread_{"stack playback", WorkerThread::Priority::RealTime};
};
