// Measures how evenly the sACN sender paces its packets: it sends on loopback at 30 and at
// 44 packets a second while a socket of its own receives them with kernel time stamps, then
// prints the median interval, its 1st and 99th percentiles, the standard deviation and the
// process's CPU use (the sender's thread plus the receiving socket). Aim: a standard
// deviation under 0.15 ms on an idle machine and well under 1 % of a core.
// Each rate runs once idle and once with every core kept busy by other processes; aim there: a
// spread (p99 - p1) of at most 2 ms.
// Usage: sacn_sender_benchmark [seconds per run, default 10]. Run it inside a network namespace
// (tests/support/netns-run) or as it is: the packets go only through loopback.
#include "CpuLoad.h"
#include "IntervalStatistics.h"
#include "ReceiveTimestamps.h"
#include "net/E131Packet.h"
#include "net/sACNMasterController.h"
#include "platform/security/PasswordStore.h"

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <net/if.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The load ends by itself this long after a run should have.
constexpr int kLoadMarginSeconds = 5;

constexpr const char* kInterface = "lo";

int openReceiver()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(E131::kPort);
    address.sin_addr.s_addr = htonl(E131::universeMulticastAddress(1).ipv4());
    const int fd = openTimestampedReceiver(address);
    ip_mreqn request{};
    request.imr_multiaddr = address.sin_addr;
    request.imr_ifindex = int(if_nametoindex(kInterface));
    if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0) {
        std::perror("multicast membership");
        std::exit(1);
    }
    return fd;
}

double receiveTimestamp(int fd)
{
    return nextReceiveTimestamp(fd, [](std::span<const uint8_t>) { return true; });
}

void measure(uint64_t packetsPerSecond, double seconds, bool loaded, PasswordStore& store)
{
    const int receiver = openReceiver();
    sACNMasterController sender(1, 100, kInterface, store);
    sender.setFPS(packetsPerSecond);
    sACNMasterController::Frame frame{};
    sender.startOutputWithUniverse1(frame);
    receiveTimestamp(receiver); // the start sends one packet ahead of the thread's first
    receiveTimestamp(receiver);

    const auto wanted = std::size_t(seconds * double(packetsPerSecond));
    std::optional<CpuLoad> load;
    if (loaded)
        load.emplace(std::chrono::seconds(int(seconds) + kLoadMarginSeconds));
    const PacedRun run = measurePacedRun(wanted, [&] { return receiveTimestamp(receiver); });
    load.reset();
    sender.stopDestroy();
    ::close(receiver);
    IntervalStatistics::of(run.intervals)
        .print(loaded ? "sACN, every core busy" : "sACN", double(packetsPerSecond), run.cpuPercent);
    if (sender.sendErrorCount() > 0)
        std::printf("  %llu sends failed\n", static_cast<unsigned long long>(sender.sendErrorCount()));
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QTemporaryDir home; // the identifier goes to a throw-away store, not the user's
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
    PasswordStore store(PasswordStore::Backend::File);
    for (uint64_t rate : {30, 44})
        for (bool loaded : {false, true})
            measure(rate, seconds, loaded, store);
    return 0;
}
