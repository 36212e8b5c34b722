// Prints what slow clients cost the file server and whether a legitimate client is still
// answered: the process's threads and virtual size with 512 connections whose request heads
// trickle in a byte every 5 s (64 addresses × 8), and the time from connecting to the answer of
// a browser's first request (the login challenge) beside them and beside 200 addresses × 8
// such connections, each opened again as soon as the server drops it. With the load average.
#include "LoopbackConnection.h"
#include "ProcessStatus.h"
#include "SlowClients.h"
#include "platform/http/HTTPServer.h"
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kTrickle{5000};
constexpr int kPerAddress = 8;
constexpr int kRequests = 8;
constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr auto kSettle = std::chrono::seconds(5);
const QByteArray kRequest = "GET /list?type=docs HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// Milliseconds from connecting to the first byte of the answer; negative when none came.
double answerTime(quint16 port)
{
    const Clock::time_point start = Clock::now();
    const int socket = connectToLoopback(port);
    if (socket < 0)
        return -1;
    ::send(socket, kRequest.constData(), size_t(kRequest.size()), MSG_NOSIGNAL);
    pollfd readable{socket, POLLIN, 0};
    const int waitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(kGiveUp).count());
    char byte = 0;
    const bool answered = ::poll(&readable, 1, waitMs) == 1 && ::recv(socket, &byte, 1, 0) == 1;
    ::close(socket);
    return answered ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1;
}

void measure(quint16 port, int addresses)
{
    const SlowClients slow(port, addresses, kPerAddress, kTrickle);
    std::this_thread::sleep_for(kSettle);
    int mostThreads = 0;
    double mostMegabytes = 0;
    std::vector<double> times;
    int unanswered = 0;
    for (int i = 0; i < kRequests; ++i) {
        mostThreads = std::max(mostThreads, threadsOfThisProcess());
        mostMegabytes = std::max(mostMegabytes, ProcessStatus::megabytes(ProcessStatus::kSelf, "VmSize:").value_or(0));
        const double time = answerTime(port);
        if (time < 0)
            ++unanswered;
        else
            times.push_back(time);
    }
    std::sort(times.begin(), times.end());
    std::printf("%4d addresses x %d slow heads (%5d held, %6d reopened): threads %4d  virtual %7.0f MB  answered %2d "
                "of %d  median %8.1f ms  max %8.1f ms\n",
        addresses, kPerAddress, slow.open(), slow.reopened(), mostThreads, mostMegabytes, int(times.size()), kRequests,
        times.empty() ? 0.0 : times[times.size() / 2], times.empty() ? 0.0 : times.back());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    FileServerHTTPConnection::Settings settings{
        home.path(), [] { return std::optional<QString>("bench"); }, "Bench", "127.0.0.1"};
    HTTPServer server([settings] { return std::make_unique<FileServerHTTPConnection>(settings); });
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!server.start(loopback)) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    std::printf("idle server: threads %d  virtual %.0f MB\n", threadsOfThisProcess(),
        ProcessStatus::megabytes(ProcessStatus::kSelf, "VmSize:").value_or(0));
    std::printf("heads trickle a byte every %lld s; a request unanswered after %lld s counts as not answered\n",
        qint64(kTrickle.count() / 1000), qint64(kGiveUp.count()));
    measure(server.port(), 64);
    measure(server.port(), 200);
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    settings.changes->stop();
    server.stop();
    return 0;
}
