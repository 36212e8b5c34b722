#pragma once

#include "platform/foundation/Clock.h"

// Paces a playback thread's frames against absolute deadlines on a monotonic clock, so that
// the time spent building and sending a frame does not add up: frame k of a run is due
// k periods after the run's start, however long each frame took.
class FramePacer {
public:
    explicit FramePacer(Clock& clock) : clock_(clock), deadline_(clock.now()) {}

    // Starts counting periods from now.
    void restart() { deadline_ = clock_.now(); }

    // Waits until one more period of `seconds` has passed since the last deadline, in
    // `slices` equal parts; returns false, early, as soon as keepGoing() turns false between
    // two parts. A thread that fell more than a period behind starts counting afresh instead
    // of sending a burst of late frames.
    template <class KeepGoing>
    bool wait(double seconds, int slices, KeepGoing keepGoing)
    {
        const Clock::Duration period = secondsToDuration(seconds);
        if (clock_.now() - deadline_ > period)
            restart();
        const Clock::TimePoint from = deadline_;
        deadline_ = from + period;
        for (int slice = 1; slice <= slices; ++slice) {
            if (!keepGoing())
                return false;
            clock_.sleepUntil(from + period * slice / slices);
        }
        return true;
    }

private:
    Clock& clock_;
    Clock::TimePoint deadline_;
};
