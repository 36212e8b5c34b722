#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <span>
#include <sys/resource.h>
#include <sys/socket.h>
#include <vector>

// Kernel receive times of datagrams and the process's CPU time, for the sender benchmarks.

inline void enableReceiveTimestamps(int fd)
{
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

// A UDP socket bound to `address` that stamps what it receives; the benchmark ends when it
// cannot be had.
inline int openTimestampedReceiver(const sockaddr_in& address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::perror("receiver socket");
        std::exit(1);
    }
    enableReceiveTimestamps(fd);
    return fd;
}

// Kernel receive time in milliseconds of the next datagram that `accept` takes (given its
// bytes), or a negative value when nothing arrives for a second.
template <class Accept> double nextReceiveTimestamp(int fd, Accept accept)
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
        if (!accept(std::span<const uint8_t>(datagram, static_cast<size_t>(length))))
            continue;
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

inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What one paced-sender run measured: the intervals between receive times in milliseconds
// and the process's CPU use in percent of one core over the run.
struct PacedRun {
    std::vector<double> intervals;
    double cpuPercent = 0;
};

// Collects `wanted` intervals from `nextTimestamp` (negative: nothing more arrives).
inline PacedRun measurePacedRun(std::size_t wanted, const std::function<double()>& nextTimestamp)
{
    PacedRun run;
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    double last = nextTimestamp();
    while (run.intervals.size() < wanted) {
        const double now = nextTimestamp();
        if (now < 0)
            break;
        run.intervals.push_back(now - last);
        last = now;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    run.cpuPercent = 100.0 * (processCpuSeconds() - cpuBefore) / wall;
    return run;
}
