#pragma once

#include <chrono>

class Wakeup;

// Monotonic time for everything that paces itself against deadlines (holds, fades, polls).
// Code takes a Clock& so that tests can hand in a ManualClock and never sleep.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Returns at once when the deadline has passed.
    virtual void sleepUntil(TimePoint deadline) = 0;
    void sleepFor(Duration duration) { sleepUntil(now() + duration); }
    // The same sleep, ended early when `wakeup` is raised (taking it); returns whether it was.
    virtual bool sleepUntil(TimePoint deadline, Wakeup& wakeup) = 0;

    // The real steady clock, shared by the whole program.
    static Clock& steady();
};

// A century: the longest duration made from seconds, so that a deadline now + duration still
// fits the clock (its range is about 292 years; a cast beyond it is undefined).
inline constexpr double kLongestDurationSeconds = 100.0 * 365.25 * 86400.0;

// Seconds as a clock duration, for intervals given as doubles: bounded to a century either
// way, NaN as zero.
Clock::Duration secondsToDuration(double seconds);
