// Measures how evenly the Art-Net node paces its ArtDmx: the node sends on loopback with power
// saving off at 30 and at 44 packets a second while a socket of its own receives the
// broadcasts with kernel time stamps, then prints the median interval, its 1st and 99th
// percentiles, the standard deviation and the process's CPU use (the node's two threads plus
// the receiving socket). Aim: a standard deviation under 0.15 ms on an idle machine and well
// under 1 % of a core.
// Usage: artnet_node_benchmark [seconds per rate, default 10]. Run it inside a network
// namespace (tests/support/netns-run) or as it is: it sets OSTRELLA_INTERFACE=lo, so the
// packets go only through loopback.
#include "IntervalStatistics.h"

#include "artnet/ArtNetPacket.h"
#include "net/ARTNETMasterNode.h"
#include "net/ArtNetNames.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
int openReceiver()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(ArtNet::udpPort);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::perror("receiver socket");
        std::exit(1);
    }
    return fd;
}

// Kernel receive time of the next ArtDmx in milliseconds, or a negative value on timeout.
double receiveTimestamp(int fd)
{
    while (true) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 1000) <= 0)
            return -1;
        uint8_t datagram[1500];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
        iovec vector{datagram, sizeof datagram};
        msghdr message{};
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t length = ::recvmsg(fd, &message, 0);
        if (length < 0)
            return -1;
        if (length < 10 || datagram[8] != 0x00 || datagram[9] != 0x50)
            continue; // the node's poll and replies
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec stamp;
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                return double(stamp.tv_sec) * 1e3 + double(stamp.tv_nsec) / 1e6;
            }
        }
        return -1;
    }
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void measure(uint64_t packetsPerSecond, double seconds)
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

    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::vector<double> intervals;
    double last = receiveTimestamp(receiver);
    const auto wanted = std::size_t(seconds * double(packetsPerSecond));
    while (intervals.size() < wanted) {
        const double now = receiveTimestamp(receiver);
        if (now < 0)
            break;
        intervals.push_back(now - last);
        last = now;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpuPercent = 100.0 * (cpuSeconds() - cpuBefore) / wall;
    node.stopDestroy();
    ::close(receiver);
    IntervalStatistics::of(intervals).print("Art-Net", double(packetsPerSecond), cpuPercent);
}
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QTemporaryDir home; // the node's settings go to a throw-away store, not the user's
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
    qputenv("OSTRELLA_INTERFACE", "lo");
    QCoreApplication application(argc, argv);
    UserDefaults::standard().setBool(ArtNetSettingsKey::PowerSavingEnabled, false);
    UserDefaults::standard().setBool(ArtNetSettingsKey::NodeOutputEnabled, true);
    for (uint64_t rate : {30, 44})
        measure(rate, seconds);
    return 0;
}
