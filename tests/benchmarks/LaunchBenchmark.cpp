// Launch and quit of a big show: the console itself runs headless on loopback with an autosave of
// 16, 64, 256 and 512 dimmer tracks (the first at full level). For each it prints the time from
// starting the process to the first ArtDmx frame that carries the show (its first slot at full),
// the console's resident memory a few seconds later, when loading is over, and the peak the
// process had reached by then (the open's); then the quit, which autosaves the show: its CPU
// time and the peak resident memory from the signal to the end, each peak also over the settled
// figure. At the end, for each program, the median launch of 512 tracks over that of 16, and
// what a track costs settled: the median resident memory of 512 tracks over that of 16 and the
// difference per track, with the load average.
// Usage: launch_benchmark [runs per size, default 1] [console program...]. Given programs (other
// builds of the console), each run takes them in turn, so that they are measured at the same
// load. Run it inside a network namespace (tests/support/netns-run): the console sends only
// through loopback (OSTRELLA_INTERFACE=lo) and the benchmark binds the Art-Net port.
#include "ConsoleHome.h"
#include "ProcessStatus.h"
#include "show/TrackRanges.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kTrackCounts[] = {16, 64, 256, 512};
constexpr int kChannels = 512;
constexpr size_t kArtNetFirstSlot = 18;
constexpr uint8_t kFull = 255;
constexpr auto kPatience = std::chrono::seconds(60);
// Loading, the busy overlay and the start timers are over by then.
constexpr auto kSettleTime = std::chrono::seconds(3);
constexpr int kQuitPollMs = 2;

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

struct Quit {
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

// Stops the console as the desktop does and follows it to its end; the figures are the last
// read before it was gone.
Quit quit(QProcess& console)
{
    const qint64 pid = console.processId();
    const QString process = ProcessStatus::of(pid);
    const double cpuBefore = ProcessStatus::cpuSeconds(process).value_or(0);
    ProcessStatus::resetPeak(process);
    Quit figures{0, ProcessStatus::megabytes(process, "VmHWM:").value_or(0)};
    ::kill(pid, SIGTERM);
    while (!console.waitForFinished(kQuitPollMs)) {
        if (const std::optional<double> cpu = ProcessStatus::cpuSeconds(process))
            figures.cpuSeconds = *cpu - cpuBefore;
        if (const std::optional<double> peak = ProcessStatus::megabytes(process, "VmHWM:"))
            figures.peakMegabytes = std::max(figures.peakMegabytes, *peak);
        if (console.state() == QProcess::NotRunning)
            break;
    }
    return figures;
}

struct Launch {
    double seconds = 0;
    double residentMegabytes = 0;
};

// Nothing when no frame with the show came. `reports`: whether it prints its figures.
std::optional<Launch> measure(int tracks, const QString& program, bool reports = true)
{
    QTemporaryDir home;
    ConsoleHome::prepare(home.path(), showOf(tracks), [](UserDefaults&) {});
    const double fileMegabytes
        = QFileInfo(home.path() + "/Documents/Ostrella/Ostrella-Autosave.ostrella").size() / (1024.0 * 1024.0);
    const int socket = ConsoleHome::udpSocket(ConsoleHome::kArtNetPort);

    QProcess console;
    console.setStandardOutputFile(QProcess::nullDevice());
    const Clock::time_point started = Clock::now();
    const bool seen = ConsoleHome::start(console, home.path(), program) && waitForShowFrame(socket);
    const double launchSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    ::sleep(std::chrono::seconds(kSettleTime).count());
    const QString process = ProcessStatus::of(console.processId());
    const double resident = ProcessStatus::megabytes(process, "VmRSS:").value_or(0);
    const double openPeak = ProcessStatus::megabytes(process, "VmHWM:").value_or(0);
    const Quit quitFigures = quit(console);
    ::close(socket);
    if (!reports)
        return std::nullopt;
    if (!seen) {
        std::printf("%4d tracks: no frame with the show within %lld s\n", tracks, (long long)kPatience.count());
        return std::nullopt;
    }
    std::printf("%4d tracks (file %.2f MB), %s: launch to first frame %.2f s, resident %.1f MB, open peak %.1f MB "
                "(%.2fx), quit CPU %.2f s, quit peak %.1f MB (%.2fx)\n",
        tracks, fileMegabytes, qPrintable(program), launchSeconds, resident, openPeak, openPeak / resident,
        quitFigures.cpuSeconds, quitFigures.peakMegabytes, quitFigures.peakMegabytes / resident);
    std::fflush(stdout);
    return Launch{launchSeconds, resident};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printLoad(const char* when)
{
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

// The largest show over the smallest, medians of the runs: the launch to the first frame, and
// the settled memory with the difference per track.
void printTrackCost(const QString& program, const std::map<int, std::vector<Launch>>& launches)
{
    constexpr int kFewest = kTrackCounts[0];
    constexpr int kMost = kTrackCounts[std::size(kTrackCounts) - 1];
    if (!launches.contains(kFewest) || !launches.contains(kMost))
        return;
    const auto medianOf = [&launches](int tracks, double Launch::*figure) {
        std::vector<double> values;
        for (const Launch& launch : launches.at(tracks))
            values.push_back(launch.*figure);
        return median(values);
    };
    const double fewestSeconds = medianOf(kFewest, &Launch::seconds);
    const double mostSeconds = medianOf(kMost, &Launch::seconds);
    const double fewest = medianOf(kFewest, &Launch::residentMegabytes);
    const double most = medianOf(kMost, &Launch::residentMegabytes);
    std::printf("%s: launch to first frame %d tracks %.2f s, %d tracks %.2f s (%.2fx); resident %d tracks %.1f MB, %d "
                "tracks %.1f MB (%.3fx), %.1f KB a track\n",
        qPrintable(program), kFewest, fewestSeconds, kMost, mostSeconds, mostSeconds / fewestSeconds, kFewest, fewest,
        kMost, most, most / fewest, (most - fewest) * 1024.0 / (kMost - kFewest));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    QStringList programs;
    for (int argument = 2; argument < argc; ++argument)
        programs << QString::fromLocal8Bit(argv[argument]);
    if (programs.isEmpty())
        programs << QStringLiteral(OSTRELLA_EXECUTABLE);
    printLoad("at the start");
    // A program's first launch reads it from disk: one launch of each, not counted, goes first.
    for (const QString& program : programs)
        measure(kTrackCounts[0], program, false);
    std::map<QString, std::map<int, std::vector<Launch>>> launches;
    for (const int tracks : kTrackCounts) {
        for (int run = 0; run < runs; ++run) {
            for (const QString& program : programs) {
                if (const std::optional<Launch> launch = measure(tracks, program))
                    launches[program][tracks].push_back(*launch);
            }
        }
    }
    printLoad("at the end");
    for (const QString& program : programs)
        printTrackCost(program, launches[program]);
    return 0;
}
