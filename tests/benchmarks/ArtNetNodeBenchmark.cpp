// Measures how evenly the Art-Net node paces its ArtDmx: the node sends on loopback with power
// saving off at 30 and at 44 packets a second while a socket of its own receives the
// broadcasts with kernel time stamps, then prints the median interval, its 1st and 99th
// percentiles, the standard deviation and the process's CPU use (the node's two threads plus
// the receiving socket). Aim: a standard deviation under 0.15 ms on an idle machine and well
// under 1 % of a core.
// Each rate runs once idle and once with every core kept busy by other processes; aim there: a
// spread (p99 - p1) of at most 2 ms.
// Usage: artnet_node_benchmark [seconds per run, default 10]. Run it inside a network
// namespace (tests/support/netns-run) or as it is: it sets OSTRELLA_INTERFACE=lo, so the
// packets go only through loopback.
#include "CpuLoad.h"
#include "IntervalStatistics.h"
#include "ReceiveTimestamps.h"
#include "artnet/ArtNetPacket.h"
#include "net/ARTNETMasterNode.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {
// The load ends by itself this long after a run should have.
constexpr int kLoadMarginSeconds = 5;

int openReceiver()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(ArtNet::kUdpPort);
    return openTimestampedReceiver(address);
}

// Kernel receive time of the next ArtDmx, skipping the node's poll and replies.
double receiveTimestamp(int fd)
{
    return nextReceiveTimestamp(fd, [](std::span<const uint8_t> datagram) {
        return datagram.size() > 9 && datagram[8] == 0x00 && datagram[9] == 0x50;
    });
}

void measure(uint64_t packetsPerSecond, double seconds, bool loaded)
{
    const int receiver = openReceiver();
    const std::vector<uint8_t> frame(512, 0);
    ARTNETMasterNode node("Ostrella", "Ostrella benchmark", "2.0.0.1", frame.data());
    if (!node.isConnected()) {
        std::fprintf(stderr, "the node did not come up\n");
        std::exit(1);
    }
    node.setFPS(packetsPerSecond);
    receiveTimestamp(receiver); // the first packets may still follow the creation's rate
    receiveTimestamp(receiver);

    const auto wanted = std::size_t(seconds * double(packetsPerSecond));
    std::optional<CpuLoad> load;
    if (loaded)
        load.emplace(std::chrono::seconds(int(seconds) + kLoadMarginSeconds));
    const PacedRun run = measurePacedRun(wanted, [&] { return receiveTimestamp(receiver); });
    load.reset();
    node.stopDestroy();
    ::close(receiver);
    IntervalStatistics::of(run.intervals)
        .print(loaded ? "Art-Net, every core busy" : "Art-Net", double(packetsPerSecond), run.cpuPercent);
}
} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QTemporaryDir home; // the node's settings go to a throw-away store, not the user's
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
    qputenv("OSTRELLA_INTERFACE", "lo");
    QCoreApplication application(argc, argv);
    UserDefaults::standard().setBool(SettingsKey::PowerSavingEnabled, false);
    UserDefaults::standard().setBool(SettingsKey::NodeOutputEnabled, true);
    for (uint64_t rate : {30, 44})
        for (bool loaded : {false, true})
            measure(rate, seconds, loaded);
    return 0;
}
