/*
 * Holds a thread to absolute deadlines on the given clock: each wait moves the stored deadline on
 * and sleeps up to it, in one go or in parts, which absorbs the time spent between waits.
 */
#include "platform/foundation/FramePacer.h"

#include <algorithm>

FramePacer::FramePacer(Clock& clock)
    : clock_(clock)
    , deadline_(clock.now())
{
}

void FramePacer::restart()
{
    deadline_ = clock_.now();
}

void FramePacer::wait(Clock::Duration period)
{
    wait(period, 1, [] { return true; });
}

bool FramePacer::wait(Clock::Duration period, Wakeup& wakeup)
{
    return clock_.sleepUntil(advanceDeadline(period) + period, wakeup);
}

std::int64_t FramePacer::partCount(Clock::Duration period, int slices)
{
    // Rounds up: 250 ms needs 3 parts. A zero period still gives one part, so keepGoing() is asked
    // at least once.
    const std::int64_t needed = (period + kLongestSlice - Clock::Duration(1)) / kLongestSlice;
    return std::max<std::int64_t>({needed, slices, 1});
}

Clock::Duration FramePacer::partOf(Clock::Duration period, std::int64_t part, std::int64_t parts)
{
    // Splitting off the remainder avoids multiplying the whole period: 10 ns in 3 parts ends at 3,
    // 6 and 10.
    const auto whole = period.count() / parts;
    const auto rest = period.count() % parts;
    // Exact for every period a show can give; a nanosecond off at worst beyond that.
    return Clock::Duration(whole * part + std::int64_t(double(rest) * double(part) / double(parts)));
}

Clock::TimePoint FramePacer::advanceDeadline(Clock::Duration period)
{
    if (clock_.now() - deadline_ > period)
        restart();
    const Clock::TimePoint from = deadline_;
    deadline_ = from + period;
    return from;
}
