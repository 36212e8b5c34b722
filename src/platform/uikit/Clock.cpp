/*
 * Supplies the time in seconds, from a monotonic timer started on first use or from the active
 * ManualClock. The manual clock keeps a list of timers and fires them itself as advance() moves
 * time.
 */
#include "platform/uikit/Clock.h"

#include "platform/uikit/MainTimer.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace {
ManualClock* activeManualClock = nullptr;
}

double Clock::now()
{
    if (activeManualClock)
        return activeManualClock->now();
    static QElapsedTimer monotonic = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return monotonic.nsecsElapsed() / 1e9;
}

ManualClock::ManualClock()
{
    activeManualClock = this;
}

ManualClock::~ManualClock()
{
    for (MainTimer* timer : timers_)
        timer->clockGone();
    if (activeManualClock == this)
        activeManualClock = nullptr;
}

ManualClock* ManualClock::active()
{
    return activeManualClock;
}

void ManualClock::advance(double seconds)
{
    const double target = now_ + seconds;
    // Searches the list afresh on each pass, since a firing timer may add or remove others. Of
    // timers due together, the one listed first fires first.
    for (;;) {
        MainTimer* next = nullptr;
        double due = std::numeric_limits<double>::infinity();
        for (MainTimer* timer : timers_) {
            if (timer->dueTime() < due) {
                due = timer->dueTime();
                next = timer;
            }
        }
        // A small tolerance keeps sums of decimal steps (0.1 + 0.1 + 0.1) from missing a due time.
        if (!next || due > target + 1e-9)
            break;
        // A timer already overdue fires at the present time; taking its due time would turn the
        // clock back.
        now_ = std::max(now_, due);
        next->fireFromClock();
    }
    now_ = target;
}

void ManualClock::add(MainTimer* timer)
{
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end())
        timers_.push_back(timer);
}

void ManualClock::remove(MainTimer* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}
