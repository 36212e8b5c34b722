#pragma once

#include <functional>
#include <vector>

class MainTimer;

// The time base of touch holds, repeats and animations: seconds on a monotonic clock. A test
// installs a ManualClock; while it exists time stands still until the test advances it, and
// every MainTimer fires from advance() instead of the event loop.
class Clock {
public:
    static double now();
};

class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    static ManualClock* active();

    double now() const { return now_; }
    // Moves time forward, firing every timer that falls due on the way at its own due time
    // and in due order (a timer started by a firing one takes part too).
    void advance(double seconds);

private:
    friend class MainTimer;
    void add(MainTimer* timer);
    void remove(MainTimer* timer);

    double now_ = 1000.0;
    std::vector<MainTimer*> timers_;
};
