// Launch of a big show: the console itself runs headless on loopback with an autosave of 16,
// 64, 256 and 512 dimmer tracks (the first at full level). For each it prints the time from starting
// the process to the first ArtDmx frame that carries the show (its first slot at full) and the
// console's resident memory a few seconds later, when loading is over.
// Usage: launch_benchmark [runs per size, default 1]. Run it inside a network namespace
// (tests/support/netns-run): the console sends only through loopback (OSTRELLA_INTERFACE=lo)
// and the benchmark binds the Art-Net port.
#include "ConsoleHome.h"
#include "show/TrackRanges.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kTrackCounts[] = {16, 64, 256, 512};
constexpr int kChannels = 512;
constexpr size_t kArtNetFirstSlot = 18;
constexpr uint8_t kFull = 255;
constexpr auto kPatience = std::chrono::seconds(60);
// Loading, the busy overlay and the start timers are over by then.
constexpr auto kSettleTime = std::chrono::seconds(3);

ProjectFile showOf(int tracks)
{
    ProjectFile show;
    for (int track = 0; track < tracks; ++track)
        show.trackItems.push_back(ConsoleHome::dimmer(track % kChannels + 1));
    std::static_pointer_cast<QTXOstrellaOutTrack>(show.trackItems[0])->setPower(TrackRanges::kLevelHigh);
    return show;
}

// Waits for an ArtDmx frame whose first slot is at full; false after the patience.
bool waitForShowFrame(int socket)
{
    const Clock::time_point deadline = Clock::now() + kPatience;
    uint8_t buffer[1500];
    while (Clock::now() < deadline) {
        pollfd fd{socket, POLLIN, 0};
        if (::poll(&fd, 1, 100) <= 0)
            continue;
        const ssize_t length = ::recv(socket, buffer, sizeof buffer, 0);
        const bool isArtDmx = length > ssize_t(kArtNetFirstSlot) && buffer[8] == 0x00 && buffer[9] == 0x50;
        if (isArtDmx && buffer[kArtNetFirstSlot] == kFull)
            return true;
    }
    return false;
}

double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void measure(int tracks)
{
    QTemporaryDir home;
    ConsoleHome::prepare(home.path(), showOf(tracks), [](UserDefaults&) {});
    const double fileMegabytes
        = QFileInfo(home.path() + "/Documents/Ostrella/Ostrella-Autosave.ostrella").size() / (1024.0 * 1024.0);
    const int socket = ConsoleHome::udpSocket(ConsoleHome::kArtNetPort);

    QProcess console;
    console.setStandardOutputFile(QProcess::nullDevice());
    const Clock::time_point started = Clock::now();
    const bool seen = ConsoleHome::start(console, home.path()) && waitForShowFrame(socket);
    const double launchSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    ::sleep(std::chrono::seconds(kSettleTime).count());
    const double resident = residentMegabytes(console.processId());
    ::kill(console.processId(), SIGTERM);
    console.waitForFinished(int(std::chrono::milliseconds(kPatience).count()));
    ::close(socket);
    if (!seen) {
        std::printf("%4d tracks: no frame with the show within %lld s\n", tracks, (long long)kPatience.count());
        return;
    }
    std::printf("%4d tracks (file %.2f MB): launch to first frame %.2f s, resident %.1f MB\n", tracks, fileMegabytes,
        launchSeconds, resident);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    for (const int tracks : kTrackCounts) {
        for (int run = 0; run < runs; ++run)
            measure(tracks);
    }
    return 0;
}
