/*
 * Maps fade steps to times and back on an even grid.
 */
#include "engine/FadeSchedule.h"

#include <algorithm>
#include <limits>

FadeSchedule::FadeSchedule(Clock::TimePoint firstStep, Clock::Duration period)
    : firstStep_(firstStep)
    , period_(period)
{
}

Clock::TimePoint FadeSchedule::dueTime(int step) const
{
    return firstStep_ + period_ * std::max(step - 1, 0);
}

int FadeSchedule::stepDueAt(Clock::TimePoint now) const
{
    if (now < firstStep_)
        return 0;
    // Returns before the division, which needs a nonzero period.
    if (period_ <= Clock::Duration::zero())
        return std::numeric_limits<int>::max();
    // With a 25 ms period, 60 ms in gives 2, so step 3; the cap leaves room for the + 1.
    const auto periods = (now - firstStep_) / period_;
    return int(std::min<decltype(periods)>(periods, std::numeric_limits<int>::max() - 1)) + 1;
}
