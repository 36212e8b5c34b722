#include "platform/foundation/FramePacer.h"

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

Clock::TimePoint FramePacer::advanceDeadline(Clock::Duration period)
{
    if (clock_.now() - deadline_ > period)
        restart();
    const Clock::TimePoint from = deadline_;
    deadline_ = from + period;
    return from;
}
