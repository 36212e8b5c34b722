#pragma once

#include "platform/foundation/Clock.h"

// When each step of a fade is due: step 1 at `firstStep`, step k k - 1 periods after it. A
// driver that wakes late sends the step due by then, so a stall skips steps instead of
// stretching the fade, and the fade ends on time.
class FadeSchedule {
public:
    FadeSchedule(Clock::TimePoint firstStep, Clock::Duration period);

    Clock::TimePoint dueTime(int step) const;
    // The last step due at `now`: 0 before the first; every step once the period is zero.
    int stepDueAt(Clock::TimePoint now) const;

private:
    Clock::TimePoint firstStep_;
    Clock::Duration period_;
};
