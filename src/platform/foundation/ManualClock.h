#pragma once

#include "platform/foundation/Clock.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>

// A clock for tests: time moves only when the test says so. Sleepers block until advance()
// carries the time past their deadline; with auto-advance on, a sleep instead moves the time
// to its deadline at once, so threads run through their waits without real sleeping.
class ManualClock final : public Clock {
public:
    TimePoint now() const override;
    void sleepUntil(TimePoint deadline) override;

    void advance(Duration duration);
    void setAutoAdvance(bool on);
    // Waits (in real time, at most `timeout`) until `count` threads sleep on this clock with
    // their deadlines still ahead; a thread whose deadline has passed but that has not yet
    // woken does not count.
    bool waitForSleepers(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The earliest deadline still ahead of a sleeping thread.
    std::optional<TimePoint> nextWakeUp() const;

private:
    std::multiset<TimePoint>::const_iterator firstAhead() const { return deadlines_.upper_bound(now_); }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    TimePoint now_{};
    bool autoAdvance_ = false;
    std::multiset<TimePoint> deadlines_; // one for each sleeping thread
};
