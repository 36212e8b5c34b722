#include "platform/foundation/RealtimeScheduling.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RealtimeKit.h"
#include "platform/foundation/RealtimeRequests.h"

#include <QString>

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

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

// Why the process may not raise its threads itself; the same for every thread.
std::atomic<int> selfRefusal{0};

RealtimeRequests& realtimeKit()
{
    // Never destroyed: output threads may still start and end while the process exits.
    static RealtimeRequests* const requests
        = new RealtimeRequests(&RealtimeKit::makeThreadRealtime, [](const QString& refusal) {
              if (refusal.isEmpty()) {
                  record(RealtimeScheduling::Way::ByRealtimeKit, {});
                  return;
              }
              record(RealtimeScheduling::Way::Without,
                  QStringLiteral("real-time scheduling is not permitted (%1) and RealtimeKit refused (%2)")
                      .arg(QString::fromUtf8(std::strerror(selfRefusal.load())), refusal));
          });
    return *requests;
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
    // At normal priority the kernel may wake a sleeper up to 50 us late to batch wake-ups;
    // ask for none, so the absolute-deadline sleeps still end on time.
    prctl(PR_SET_TIMERSLACK, kLeastTimerSlackNanoseconds);
    selfRefusal = result;
    // The refusal that stopped the requests has been logged already.
    if (!realtimeKit().requestForCurrentThread(parameters.sched_priority))
        record(Way::Without, {});
    return false;
}

RealtimeScheduling::Way RealtimeScheduling::way()
{
    return lastWay.load();
}
