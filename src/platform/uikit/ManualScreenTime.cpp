#include "platform/uikit/ManualScreenTime.h"

#include "platform/uikit/MainTimer.h"

#include <algorithm>
#include <limits>

namespace {
ManualScreenTime* activeTime = nullptr;
unsigned installationCount = 0;
// Sums of decimal steps (0.1 + 0.1 + 0.1) must not miss a due time by a rounding error.
constexpr double kDueTolerance = 1e-9;
} // namespace

ManualScreenTime::ManualScreenTime()
{
    activeTime = this;
    ++installationCount;
}

ManualScreenTime::~ManualScreenTime()
{
    for (MainTimer* timer : timers_)
        timer->clockGone();
    if (activeTime == this)
        activeTime = nullptr;
    ++installationCount;
}

ManualScreenTime* ManualScreenTime::active()
{
    return activeTime;
}

unsigned ManualScreenTime::installations()
{
    return installationCount;
}

double ManualScreenTime::now() const
{
    return std::chrono::duration<double>(clock_.now().time_since_epoch()).count();
}

void ManualScreenTime::advance(double seconds)
{
    const double target = now() + seconds;
    for (;;) {
        MainTimer* next = nullptr;
        double due = std::numeric_limits<double>::infinity();
        for (MainTimer* timer : timers_) {
            if (timer->dueTime() < due) {
                due = timer->dueTime();
                next = timer;
            }
        }
        if (!next || due > target + kDueTolerance)
            break;
        if (due > now())
            clock_.advance(secondsToDuration(due - now()));
        next->fireFromClock();
    }
    if (target > now())
        clock_.advance(secondsToDuration(target - now()));
}

void ManualScreenTime::add(MainTimer* timer)
{
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end())
        timers_.push_back(timer);
}

void ManualScreenTime::remove(MainTimer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}
