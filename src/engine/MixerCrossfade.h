#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/LifetimeGuard.h"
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
// The screens hear of the progress on the main loop, coalesced: at most one report waits
// there at a time, and it carries the newest progress when it runs.
class MixerCrossfade {
public:
    // Main thread: the progress after a step (steps done over steps in all).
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

private:
    void run(const DmxFrame& from, const DmxFrame& to, Clock::TimePoint start, Clock::Duration period, unsigned run);
    void report(unsigned run, float progress);
    void deliver(unsigned run);

    OutputState& state_;
    Crossfade& crossfade_;
    Clock& clock_;
    Wakeup stopWakeup_;
    // Main thread only: the run whose reports still reach `progress_`.
    unsigned run_ = 0;
    Progress progress_;
    std::atomic<float> latestProgress_{0.0f};
    std::atomic<bool> reportQueued_{false};
    LifetimeGuard lifetime_;
    WorkerThread thread_{"mixer crossfade", WorkerThread::Priority::RealTime};
};
