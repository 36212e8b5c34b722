#pragma once

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cstdint>

// Paces a thread's frames against absolute deadlines on a monotonic clock, so that the time
// spent building and sending a frame does not add up: frame k of a run is due k periods
// after the run's start, however long each frame took. A period given anew counts from the
// last deadline, so a new rate takes effect with the next frame.
class FramePacer {
public:
    explicit FramePacer(Clock& clock);

    // Starts counting periods from now.
    void restart();

    // Waits until one more `period` has passed since the last deadline. A thread that fell
    // more than a period behind starts counting afresh instead of sending a burst of late
    // frames.
    void wait(Clock::Duration period);
    // The same wait, ended early when `wakeup` is raised (taking it); returns whether it was.
    bool wait(Clock::Duration period, Wakeup& wakeup);

    // The same wait in `slices` equal parts, more when a part would last longer than
    // kLongestSlice; returns false, early, as soon as keepGoing() turns false between two
    // parts. So a thread asked to stop ends soon however long its period is.
    template <class KeepGoing> bool wait(Clock::Duration period, int slices, KeepGoing keepGoing)
    {
        return sleepInParts(advanceDeadline(period), period, slices, keepGoing);
    }

    // The same sliced wait until `deadline`, a time on the caller's own schedule; the next
    // period counts from it. A deadline that has passed returns at once: a caller that fell
    // behind catches up on its schedule instead of stretching it.
    template <class KeepGoing> bool waitUntil(Clock::TimePoint deadline, int slices, KeepGoing keepGoing)
    {
        const Clock::TimePoint from = clock_.now();
        deadline_ = deadline;
        return sleepInParts(from, std::max(deadline - from, Clock::Duration::zero()), slices, keepGoing);
    }

    static constexpr Clock::Duration kLongestSlice = std::chrono::milliseconds(100);

private:
    template <class KeepGoing>
    bool sleepInParts(Clock::TimePoint from, Clock::Duration span, int slices, KeepGoing& keepGoing)
    {
        const std::int64_t parts = partCount(span, slices);
        for (std::int64_t part = 1; part <= parts; ++part) {
            if (!keepGoing())
                return false;
            clock_.sleepUntil(from + partOf(span, part, parts));
        }
        return true;
    }
    static std::int64_t partCount(Clock::Duration period, int slices);
    // `part` parts of `parts` of the period, without overflowing for long periods.
    static Clock::Duration partOf(Clock::Duration period, std::int64_t part, std::int64_t parts);

    // Moves the deadline one period on and returns where that period starts.
    Clock::TimePoint advanceDeadline(Clock::Duration period);

    Clock& clock_;
    Clock::TimePoint deadline_;
};
