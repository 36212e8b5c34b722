// Starts an sACN sender on loopback and a playback thread beside it, waits until both have been
// answered about real-time scheduling, and prints how they run, for the RealtimeKit test (run as a normal user):
//     WAY <by-itself|by-realtimekit|without>
//     REALTIME-THREADS <count of this process's threads at SCHED_FIFO or SCHED_RR>
#include "net/sACNMasterController.h"
#include "platform/foundation/RealtimeScheduling.h"
#include "platform/security/PasswordStore.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sched.h>
#include <thread>

namespace {
constexpr auto kPatience = std::chrono::seconds(10);
// The sender's output thread and a playback thread.
constexpr int kOutputThreads = 2;

const char* wayName(RealtimeScheduling::Way way)
{
    switch (way) {
    case RealtimeScheduling::Way::ByItself:
        return "by-itself";
    case RealtimeScheduling::Way::ByRealtimeKit:
        return "by-realtimekit";
    case RealtimeScheduling::Way::Without:
        return "without";
    default:
        return "not-asked";
    }
}

int realtimeThreads()
{
    int count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int policy = sched_getscheduler(task.toInt()) & ~SCHED_RESET_ON_FORK;
        count += policy == SCHED_FIFO || policy == SCHED_RR ? 1 : 0;
    }
    return count;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    PasswordStore passwords(PasswordStore::Backend::File);
    sACNMasterController sender(1, 100, "lo", passwords);
    sender.startOutput();
    // A playback thread starting beside it, as a GO would.
    std::atomic<bool> playing{true};
    std::thread playback([&] {
        RealtimeScheduling::raiseCurrentThread();
        while (playing)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const auto end = std::chrono::steady_clock::now() + kPatience;
    const auto answered = [] {
        const RealtimeScheduling::Way way = RealtimeScheduling::way();
        return way != RealtimeScheduling::Way::NotAsked
            && (way != RealtimeScheduling::Way::ByRealtimeKit || realtimeThreads() == kOutputThreads);
    };
    while (!answered() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::printf("WAY %s\nREALTIME-THREADS %d\n", wayName(RealtimeScheduling::way()), realtimeThreads());
    std::fflush(stdout);
    playing = false;
    playback.join();
    sender.stopDestroy();
    return 0;
}
