#pragma once

#include "engine/PlaybackShow.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WorkerThread.h"

#include <atomic>
#include <cstdint>

class Crossfade;
class FrameOutput;
class PlaybackReporter;
struct OutputState;

// A single GO to a stack item (a crossfade from the current output to the item's cue over
// its fade-in time, or over the timed-GO length when `useMSCTimedGoLength` is set) and a
// fade of the current output to black, both on one playback thread kept from GO to GO, timed
// from the GO: a late step skips to the one due. Starting one ends the one that runs; either
// ends as soon as stack playback starts or its crossfade is stopped, and neither starts while
// stack playback owns the output.
class CueGo {
public:
    CueGo(OutputState& state, FrameOutput& output, Crossfade& crossfade, PlaybackReporter& reporter, Clock& clock);
    ~CueGo();
    CueGo(const CueGo&) = delete;
    CueGo& operator=(const CueGo&) = delete;

    // Main thread. A GO without a length, or without its thread, cuts to the cue at once.
    void go(PlaybackItem item);
    // Main thread. A fade without a length, or without its thread, sends a zero frame with the
    // cue's channel count.
    void fadeOut(PlaybackItem item);
    // Waits until a running GO or fade-out has ended (it checks ten times a frame).
    void waitUntilEnded();

private:
    enum class Target { Cue, Black };
    std::uint64_t takeOver();
    void cutTo(const PlaybackItem& item, Target target);
    void begin(float seconds);
    void start(PlaybackItem item, float seconds, Target target, std::uint64_t generation);
    void run(const PlaybackItem& item, float seconds, Clock::TimePoint start, Target target, std::uint64_t generation);
    bool isCurrent(std::uint64_t generation) const { return generation == generation_; }

    OutputState& state_;
    FrameOutput& output_;
    Crossfade& crossfade_;
    PlaybackReporter& reporter_;
    Clock& clock_;
    // Which GO is current: a run whose number is no longer current ends.
    std::atomic<std::uint64_t> generation_{0};
    WorkerThread thread_{"GO", WorkerThread::Priority::RealTime};
};
