/*
 * Keeps a hand-driven time and the deadlines of the sleeping threads under one mutex, and notifies
 * one condition variable whenever either changes. Both forms of sleepUntil() go through sleep(),
 * which enters its deadline, waits, and takes the entry out again. waitForSleepers() and
 * nextWakeUp() read the same entries, so a test can see that its threads are asleep before it
 * calls advance().
 */
#include "platform/foundation/ManualClock.h"

#include "platform/foundation/Wakeup.h"

#include <algorithm>

namespace {
// How often a sleeper with a wakeup looks at it: ManualClock is for tests, where this costs
// nothing worth a second condition variable.
constexpr auto kWakeupPoll = std::chrono::milliseconds(1);
} // namespace

Clock::TimePoint ManualClock::now() const
{
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualClock::sleepUntil(TimePoint deadline)
{
    sleep(deadline, nullptr);
}

bool ManualClock::sleepUntil(TimePoint deadline, Wakeup& wakeup)
{
    return sleep(deadline, &wakeup);
}

bool ManualClock::sleep(TimePoint deadline, Wakeup* wakeup)
{
    std::unique_lock lock(mutex_);
    if (wakeup && wakeup->take())
        return true;
    if (autoAdvance_) {
        // Time never runs backwards: a deadline already past leaves it unchanged.
        now_ = std::max(now_, deadline);
        changed_.notify_all();
        return false;
    }
    const auto sleeping = deadlines_.emplace(deadline, wakeup);
    changed_.notify_all();
    bool woken = false;
    const auto done = [&] {
        // The wakeup is looked at first, so it wins when the deadline has been reached as well.
        woken = wakeup && wakeup->isRaised();
        return woken || now_ >= deadline || autoAdvance_;
    };
    while (!changed_.wait_for(lock, kWakeupPoll, done)) {}
    // A wakeup leaves the time alone. Otherwise auto-advance may have been switched on in
    // mid-sleep: at time 5 with deadline 8 the time becomes 8, while after an advance to 12 it
    // stays 12.
    if (woken)
        wakeup->take();
    else
        now_ = std::max(now_, deadline);
    // Erased by iterator, because other threads may sleep until the same deadline.
    deadlines_.erase(sleeping);
    changed_.notify_all();
    return woken;
}

void ManualClock::advance(Duration duration)
{
    std::lock_guard lock(mutex_);
    now_ += duration;
    changed_.notify_all();
}

void ManualClock::setAutoAdvance(bool on)
{
    std::lock_guard lock(mutex_);
    autoAdvance_ = on;
    changed_.notify_all();
}

// The caller holds mutex_. A deadline equal to the present time is not ahead: at time 10, sleepers
// until 10 and 12 count as one.
int ManualClock::sleepersAhead() const
{
    int count = 0;
    for (auto sleeper = deadlines_.upper_bound(now_); sleeper != deadlines_.end(); ++sleeper) {
        if (!sleeper->second || !sleeper->second->isRaised())
            ++count;
    }
    return count;
}

std::optional<Clock::TimePoint> ManualClock::firstAhead() const
{
    for (auto sleeper = deadlines_.upper_bound(now_); sleeper != deadlines_.end(); ++sleeper) {
        if (!sleeper->second || !sleeper->second->isRaised())
            return sleeper->first;
    }
    return std::nullopt;
}

bool ManualClock::waitForSleepers(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    const auto end = std::chrono::steady_clock::now() + timeout;
    // A raised wakeup does not notify this clock, so the count is looked at again now and then.
    while (sleepersAhead() < count) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        changed_.wait_for(lock, kWakeupPoll);
    }
    return true;
}

std::optional<Clock::TimePoint> ManualClock::nextWakeUp() const
{
    std::lock_guard lock(mutex_);
    return firstAhead();
}
