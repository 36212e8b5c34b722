#include "platform/foundation/Clock.h"

#include <thread>

namespace {
class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint deadline) override { std::this_thread::sleep_until(deadline); }
};
}

Clock& Clock::steady()
{
    static SteadyClock clock;
    return clock;
}
