#include "platform/foundation/ManualClock.h"

#include <iterator>

Clock::TimePoint ManualClock::now() const
{
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualClock::sleepUntil(TimePoint deadline)
{
    std::unique_lock lock(mutex_);
    if (autoAdvance_) {
        now_ = std::max(now_, deadline);
        changed_.notify_all();
        return;
    }
    const auto sleeping = deadlines_.insert(deadline);
    changed_.notify_all();
    changed_.wait(lock, [&] { return now_ >= deadline || autoAdvance_; });
    now_ = std::max(now_, deadline);
    deadlines_.erase(sleeping);
    changed_.notify_all();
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

bool ManualClock::waitForSleepers(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return std::distance(firstAhead(), deadlines_.end()) >= count; });
}

std::optional<Clock::TimePoint> ManualClock::nextWakeUp() const
{
    std::lock_guard lock(mutex_);
    const auto first = firstAhead();
    if (first == deadlines_.end())
        return std::nullopt;
    return *first;
}
