// Prints what slow clients cost the file server and whether a legitimate client is still
// answered: the process's threads and virtual size with 512 connections whose request heads
// trickle in a byte every 5 s (64 addresses × 8), and the time from connecting to the answer of
// a browser's first request (the login challenge) beside them and beside 200 addresses × 8
// such connections, each opened again as soon as the server drops it; beside each, how many
// heads sent over 0.2, 0.5 and 2 s from an address holding one connection are answered.
// Then two floods of logins: 32 connections asking for challenges without end while the
// operator answers a challenge 3 s later, as a person types (logins accepted); and 200
// addresses guessing the password while a device that never logged in tries every 3 s (the
// time until it is let in, given 180 s). With the load average.
#include "ChallengeFlood.h"
#include "DigestAuthorization.h"
#include "GuessingClients.h"
#include "LoopbackConnection.h"
#include "LoopbackHTTPConnection.h"
#include "ProcessStatus.h"
#include "SlowClients.h"
#include "SlowHead.h"
#include "platform/http/HTTPServer.h"
#include "sharing/FileServerHTTPConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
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
constexpr char kPath[] = "/list?type=docs";
const QByteArray kPassword = "bench";
constexpr int kSlowHeads = 8;
constexpr int kLogins = 5;
constexpr auto kTyping = std::chrono::seconds(3);
constexpr auto kFloodSettle = std::chrono::seconds(2);
constexpr auto kNewDeviceGiveUp = std::chrono::seconds(180);

in_addr_t loopbackAddress(unsigned third, unsigned fourth)
{
    return htonl((127u << 24) | (third << 8) | fourth);
}

// A login as a browser makes it: the challenge, the password typed `typing` later, and a stale
// nonce's fresh challenge answered at once, each on a connection of its own (the server may
// close one after a challenge). The last answer's status.
int logIn(quint16 port, in_addr_t source, std::chrono::milliseconds typing)
{
    LoopbackHTTPConnection::Answer answer = LoopbackHTTPConnection(port, source).get(kPath);
    if (answer.status != 401)
        return answer.status;
    std::this_thread::sleep_for(typing);
    for (int round = 0; round < 2 && (round == 0 || answer.head.contains("stale=true")); ++round)
        answer = LoopbackHTTPConnection(port, source)
                     .get(kPath, digestAuthorization(nonceOf(answer.head), "GET", kPath, kPassword));
    return answer.status;
}

void challengeFlood(quint16 port)
{
    const ChallengeFlood flood(port, 4, 8, std::numeric_limits<int>::max(), std::chrono::seconds(120));
    std::this_thread::sleep_for(kFloodSettle);
    const int before = flood.challenges();
    const Clock::time_point start = Clock::now();
    int accepted = 0;
    QByteArray statuses;
    for (int i = 0; i < kLogins; ++i) {
        const int status = logIn(port, loopbackAddress(2, 9), kTyping);
        accepted += status == 200 ? 1 : 0;
        statuses += " " + QByteArray::number(status);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("challenge flood, 4 addresses x 8 connections (%6.0f challenges a second): a right password typed "
                "%lld s after its challenge accepted %d of %d (%s)\n",
        (flood.challenges() - before) / seconds, qint64(kTyping.count()), accepted, kLogins,
        statuses.trimmed().constData());
}

void guessingWithANewDevice(quint16 port)
{
    const GuessingClients guessers(port, 200, 8, kFloodSettle + kNewDeviceGiveUp);
    std::this_thread::sleep_for(kFloodSettle);
    const Clock::time_point start = Clock::now();
    const int checkedBefore = guessers.checked();
    int tries = 0;
    int status = 0;
    while (status != 200 && Clock::now() - start < kNewDeviceGiveUp) {
        const Clock::time_point tried = Clock::now();
        status = logIn(port, loopbackAddress(5, 1), std::chrono::milliseconds(0));
        ++tries;
        if (status != 200)
            std::this_thread::sleep_until(tried + kTyping);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("200 addresses guessing (%5.1f wrong guesses checked a second, %d refused in all): a new device "
                "trying every %lld s %s after %.1f s (%d tries)\n",
        (guessers.checked() - checkedBefore) / seconds, guessers.refused(), qint64(kTyping.count()),
        status == 200 ? "let in" : "still out", seconds, tries);
}

void slowHeadsDuringTheFlood(quint16 port, const SlowClients& slow)
{
    const QByteArray head = "GET /list?type=docs HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const int reopenedBefore = slow.reopened();
    const Clock::time_point start = Clock::now();
    std::printf("    heads from an address holding one connection answered:");
    for (const auto over :
        {std::chrono::milliseconds(200), std::chrono::milliseconds(500), std::chrono::milliseconds(2000)}) {
        int answered = 0;
        for (int i = 0; i < kSlowHeads; ++i)
            answered += statusOfHeadSentOver(port, loopbackAddress(4, 1), over, kGiveUp, head).startsWith("HTTP/1.1")
                ? 1
                : 0;
        std::printf("  over %.1f s %d of %d", over.count() / 1000.0, answered, kSlowHeads);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  (%.0f reconnects a second)\n", (slow.reopened() - reopenedBefore) / seconds);
}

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
    if (slow.reopened() > 0)
        slowHeadsDuringTheFlood(port, slow);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    // Something to list, so that a request let in is answered 200.
    QDir().mkpath(home.path() + "/Documents");
    QFile document(home.path() + "/Documents/cues.pdf");
    document.open(QIODevice::WriteOnly);
    document.close();
    FileServerHTTPConnection::Settings settings{
        home.path(), [] { return std::optional<QString>(QString::fromLatin1(kPassword)); }, "Bench", "127.0.0.1"};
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
    challengeFlood(server.port());
    guessingWithANewDevice(server.port());
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    settings.changes->stop();
    server.stop();
    return 0;
}
