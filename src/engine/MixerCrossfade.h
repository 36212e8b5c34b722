#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Wakeup.h"
#include "platform/foundation/WorkerThread.h"
#include "show/DmxFrame.h"

#include <atomic>
#include <functional>

class Crossfade;
struct OutputState;

// The mixer's crossfade between two cue frames, stepped on a playback thread of its own (kept
// from one crossfade to the next), step k due k periods after the start: its frames reach the
// senders however busy the main loop is, and a late step skips to the one due, so the
// crossfade ends on time.
// The screens hear of the progress from the output tick, which runs on the main loop at the
// frame rate anyway: the fade wakes the main thread no more often than that, and not at all
// for itself. The tick passes on the newest progress, when a step has moved it.
class MixerCrossfade {
public:
    // Main thread: the progress after steps (steps done over steps in all).
    using Progress = std::function<void(float)>;

    MixerCrossfade(OutputState& state, Crossfade& crossfade, Clock& clock);
    ~MixerCrossfade();
    MixerCrossfade(const MixerCrossfade&) = delete;
    MixerCrossfade& operator=(const MixerCrossfade&) = delete;

    // Main thread, with the crossfade begun and none running: steps from `from` to `to`, timed
    // from now, until the crossfade is done or `inTransitionMode` is cleared.
    void start(const DmxFrame& from, const DmxFrame& to, Clock::Duration period, Progress progress);
    // Main thread, after `inTransitionMode` was cleared: ends the crossfade at once, without
    // another frame after it returns, and drops the reports still waiting.
    void stop();
    // Main thread: waits until the crossfade has ended, by itself or stopped.
    void waitUntilEnded();
    // Main thread, from the output tick: the newest progress to `progress`, when a step of
    // the current run has moved it since the last call.
    void deliverProgress();

private:
    void run(const DmxFrame& from, const DmxFrame& to, Clock::TimePoint start, Clock::Duration period, unsigned run);
    void report(unsigned run, float progress);

    OutputState& state_;
    Crossfade& crossfade_;
    Clock& clock_;
    Wakeup stopWakeup_;
    // Main thread only: the run whose reports still reach `progress_`.
    unsigned run_ = 0;
    Progress progress_;
    std::atomic<float> latestProgress_{0.0f};
    std::atomic<unsigned> reportedRun_{0};
    std::atomic<bool> progressWaiting_{false};
    WorkerThread thread_{"mixer crossfade", WorkerThread::Priority::RealTime};
};
