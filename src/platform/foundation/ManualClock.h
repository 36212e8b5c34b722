#pragma once

#include "platform/foundation/Clock.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

// A clock for tests: time moves only when the test says so. Sleepers block until advance()
// carries the time past their deadline; with auto-advance on, a sleep instead moves the time
// to its deadline at once, so threads run through their waits without real sleeping.
class ManualClock final : public Clock {
public:
    TimePoint now() const override;
    void sleepUntil(TimePoint deadline) override;
    // Notices a raised wakeup within a millisecond of real time.
    bool sleepUntil(TimePoint deadline, Wakeup& wakeup) override;

    void advance(Duration duration);
    void setAutoAdvance(bool on);
    // Waits (in real time, at most `timeout`) until `count` threads sleep on this clock with
    // their deadlines still ahead; a thread whose deadline has passed or whose wakeup was
    // raised, but that has not yet woken, does not count.
    bool waitForSleepers(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The earliest deadline still ahead of a sleeping thread.
    std::optional<TimePoint> nextWakeUp() const;

private:
    using Sleepers = std::multimap<TimePoint, const Wakeup*>;
    bool sleep(TimePoint deadline, Wakeup* wakeup);
    int sleepersAhead() const;
    std::optional<TimePoint> firstAhead() const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    TimePoint now_{};
    bool autoAdvance_ = false;
    Sleepers deadlines_; // one for each sleeping thread, with the wakeup that may end its sleep
};
