/*
 * Sleeps against absolute monotonic deadlines and turns seconds held as doubles into clock
 * durations. The plain sleep goes straight to the kernel, while the interruptible one waits on the
 * Wakeup's condition variable and takes its flag under the same mutex, so a flag already raised
 * ends it at once.
 */
#include "platform/foundation/Clock.h"

#include "platform/foundation/Wakeup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

// The steady clock is CLOCK_MONOTONIC: sleeps are absolute deadlines on it, so that a late
// wake-up or a signal never shifts the next one.
class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }

    void sleepUntil(TimePoint deadline) override
    {
        const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
        // A negative count would leave a negative tv_nsec, which clock_nanosleep rejects.
        if (since <= 0)
            return;
        timespec until{};
        until.tv_sec = time_t(since / 1'000'000'000);
        until.tv_nsec = long(since % 1'000'000'000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
    }

    bool sleepUntil(TimePoint deadline, Wakeup& wakeup) override
    {
        std::unique_lock lock(wakeup.mutex_);
        wakeup.raised_.wait_until(lock, deadline, [&] { return wakeup.isRaised_; });
        const bool woken = wakeup.isRaised_;
        // Taken under the lock, so one raise does not end the next sleep too.
        wakeup.isRaised_ = false;
        return woken;
    }
};

Clock& Clock::steady()
{
    static SteadyClock clock;
    return clock;
}

Clock::Duration secondsToDuration(double seconds)
{
    // clamp passes NaN through, and casting it to an integer duration is undefined.
    if (std::isnan(seconds))
        return Clock::Duration::zero();
    const double bounded = std::clamp(seconds, -kLongestDurationSeconds, kLongestDurationSeconds);
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(bounded));
}
