#include "platform/foundation/RealtimeScheduling.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RealtimeKit.h"

#include <QString>

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
// Zero would mean "the process's default", so the least slack there is.
constexpr unsigned long kLeastTimerSlackNanoseconds = 1;

std::atomic<RealtimeScheduling::Way> lastWay{RealtimeScheduling::Way::NotAsked};

// Every sender and playback thread asks as it starts: the first answer is logged, once.
void record(RealtimeScheduling::Way way, const QString& reason)
{
    if (lastWay.exchange(way) != RealtimeScheduling::Way::NotAsked)
        return;
    switch (way) {
    case RealtimeScheduling::Way::ByItself:
        Log::info("Output threads run at real-time priority (SCHED_FIFO)");
        break;
    case RealtimeScheduling::Way::ByRealtimeKit:
        Log::info("Output threads run at real-time priority, granted by RealtimeKit");
        break;
    default:
        Log::info(QStringLiteral("Output threads run at normal priority: %1").arg(reason));
        break;
    }
}
} // namespace

bool RealtimeScheduling::raiseCurrentThread()
{
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
    const int result = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
    if (result == 0) {
        record(Way::ByItself, {});
        return true;
    }
    const QString refusal = RealtimeKit::makeThreadRealtime(gettid(), parameters.sched_priority);
    if (refusal.isEmpty()) {
        record(Way::ByRealtimeKit, {});
        return true;
    }
    // At normal priority the kernel may wake a sleeper up to 50 us late to batch wake-ups;
    // ask for none, so the absolute-deadline sleeps still end on time.
    prctl(PR_SET_TIMERSLACK, kLeastTimerSlackNanoseconds);
    record(Way::Without,
        QStringLiteral("real-time scheduling is not permitted (%1) and RealtimeKit refused (%2)")
            .arg(QString::fromUtf8(std::strerror(result)), refusal));
    return false;
}

RealtimeScheduling::Way RealtimeScheduling::way()
{
    return lastWay.load();
}
