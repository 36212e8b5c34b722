#include "platform/foundation/RealtimeScheduling.h"

#include "platform/foundation/Log.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstring>

bool RealtimeScheduling::raiseCurrentThread()
{
    static std::atomic<bool> refusalLogged{false};
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
    const int result = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
    if (result == 0)
        return true;
    if (!refusalLogged.exchange(true))
        Log::info("Output threads run at normal priority: real-time scheduling is not permitted (%s)", std::strerror(result));
    return false;
}
