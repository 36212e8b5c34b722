#include "platform/foundation/RealtimeScheduling.h"

#include "platform/foundation/Log.h"

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

namespace {
// Zero would mean "the process's default", so the least slack there is.
constexpr unsigned long kLeastTimerSlackNanoseconds = 1;
} // namespace

bool RealtimeScheduling::raiseCurrentThread()
{
    static std::atomic<bool> refusalLogged{false};
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
    const int result = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
    if (result == 0)
        return true;
    // At normal priority the kernel may wake a sleeper up to 50 us late to batch wake-ups;
    // ask for none, so the absolute-deadline sleeps still end on time.
    prctl(PR_SET_TIMERSLACK, kLeastTimerSlackNanoseconds);
    if (!refusalLogged.exchange(true))
        Log::info(
            "Output threads run at normal priority: real-time scheduling is not permitted (%s)", std::strerror(result));
    return false;
}
