// Measures how evenly the sACN sender paces its packets: it sends on loopback at 30 and at
// 44 packets a second while a socket of its own receives them with kernel time stamps, then
// prints the median interval, its 1st and 99th percentiles, the standard deviation and the
// process's CPU use (the sender's thread plus the receiving socket). Aim: a standard
// deviation under 0.15 ms on an idle machine and well under 1 % of a core.
// Usage: sacn_sender_benchmark [seconds per rate, default 10]. Run it inside a network namespace
// (tests/support/netns-run) or as it is: the packets go only through loopback.
#include "IntervalStatistics.h"

#include "net/E131Packet.h"
#include "net/sACNMasterController.h"
#include "platform/security/PasswordStore.h"

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* kInterface = "lo";

int openReceiver()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(e131::kPort);
    address.sin_addr.s_addr = htonl(e131::universe_multicast_address(1).ipv4());
    ip_mreqn request{};
    request.imr_multiaddr = address.sin_addr;
    request.imr_ifindex = int(if_nametoindex(kInterface));
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0) {
        std::perror("receiver socket");
        std::exit(1);
    }
    return fd;
}

// Kernel receive time of the next datagram in milliseconds, or a negative value on timeout.
double receiveTimestamp(int fd)
{
    pollfd readable{ fd, POLLIN, 0 };
    if (::poll(&readable, 1, 1000) <= 0)
        return -1;
    uint8_t datagram[1500];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    iovec vector{ datagram, sizeof datagram };
    msghdr message{};
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (::recvmsg(fd, &message, 0) < 0)
        return -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec stamp;
            std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
            return double(stamp.tv_sec) * 1e3 + double(stamp.tv_nsec) / 1e6;
        }
    }
    return -1;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void measure(uint64_t packetsPerSecond, double seconds, PasswordStore& store)
{
    const int receiver = openReceiver();
    sACNMasterController sender(1, 100, kInterface, store);
    sender.setFPS(packetsPerSecond);
    sACNMasterController::Frame frame{};
    sender.startOutputWithUniverse1(frame);
    receiveTimestamp(receiver); // the start sends one packet ahead of the thread's first
    receiveTimestamp(receiver);

    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::vector<double> intervals;
    double last = receiveTimestamp(receiver);
    const std::size_t wanted = std::size_t(seconds * double(packetsPerSecond));
    while (intervals.size() < wanted) {
        const double now = receiveTimestamp(receiver);
        if (now < 0)
            break;
        intervals.push_back(now - last);
        last = now;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpuPercent = 100.0 * (cpuSeconds() - cpuBefore) / wall;
    sender.stopDestroy();
    ::close(receiver);
    IntervalStatistics::of(intervals).print("sACN", double(packetsPerSecond), cpuPercent);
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
    for (uint64_t rate : { 30, 44 })
        measure(rate, seconds, store);
    return 0;
}
