#pragma once

#include "platform/foundation/ManualClock.h"

#include <vector>

class MainTimer;

// Screen time for tests: while one exists, time stands still until the test advances it,
// and every MainTimer started meanwhile fires from advance() instead of the event loop.
class ManualScreenTime {
public:
    ManualScreenTime();
    ~ManualScreenTime();
    ManualScreenTime(const ManualScreenTime&) = delete;
    ManualScreenTime& operator=(const ManualScreenTime&) = delete;

    static ManualScreenTime* active();
    // How often a screen time was installed or removed in this process.
    static unsigned installations();

    double now() const;
    ManualClock& clock() { return clock_; }
    // Moves time forward, firing every timer that falls due on the way at its own due time
    // and in due order (a timer started by a firing one takes part too).
    void advance(double seconds);

private:
    friend class MainTimer;
    void add(MainTimer* timer);
    void remove(MainTimer* timer);

    ManualClock clock_;
    std::vector<MainTimer*> timers_;
};
