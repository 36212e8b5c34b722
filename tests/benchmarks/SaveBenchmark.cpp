// Measures saving and opening a show as the console does at quit and at launch: a show of N
// dimmer tracks (each with its full 512-entry layout, one channel typed) and N recorded cues is
// archived, written whole to a file and read back. Prints, for 128, 256 and 512 tracks, the
// time to build the archive, to write it and to read it, and the file size; the times grow in
// step with the show. The save is also given in CPU time of the saving thread, which a busy
// machine disturbs less than the wall clock. Aim (release build): 512 tracks saved in well
// under a second. "snapshot ms" is the main thread's share of a background autosave (copying
// the records); aim: well under a frame period (33 ms) at 1,000 tracks.
// First it measures the console's own quit: a show of 512 tracks and 10 recorded cues opened
// from its file as the console opens it (the heap given back after the load), then autosaved as
// on quit. It prints the CPU and wall time of that save, the resident memory settled before it,
// its peak during it and after it. Aim: the peak within 1.25 times the settled figure for the
// whole console (67 MB settled, so about 17 MB above it), and back to it afterwards.
// Then it opens that show, and one of 2,000 tracks and 100 cues, and prints the time that takes,
// the resident memory before, at the peak of the open and once the show is held. Aim: the open's
// peak of 512 tracks within 1.25 times the console's settled figure, as for the save. The open's
// CPU time is also given as megabytes of file decoded a second; aim: 150 MB/s or more.
// Then what a track costs held: shows of 16 and 512 one-channel dimmer tracks (no cues) opened
// from their files, with the heap in use and the resident memory each holds, and the difference
// per track (aim: a track with its 512-entry layout well under 10 KB), with the load average.
// Usage: save_benchmark [repetitions, default 3]; each figure is the best of the repetitions.
// save_benchmark decode [opens, default 10] only opens the 512-track show that many times and
// prints the CPU time and rate of each open and their median (one open runs quickly enough to
// count its instructions under a profiler).
#include "ProcessStatus.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "show/ProjectFile.h"
#include "show/ProjectSnapshot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {
constexpr int kShowSizes[] = {128, 256, 512, 1000};
constexpr int kQuitTracks = 512;
constexpr int kQuitCues = 10;
constexpr int kBigTracks = 2000;
constexpr int kBigCues = 100;

ProjectFile showOf(int trackCount)
{
    ProjectFile file;
    for (int i = 0; i < trackCount; ++i) {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        track->setName(QStringLiteral("Dimmer %1").arg(i + 1));
        (*track->channels())[i % KVDMXChannel::kUniverseSize]->setType(KVDMXChannel::Power);
        track->setPower(float(i % 256));
        file.trackItems.push_back(track);
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setName(QStringLiteral("Cue %1").arg(i + 1));
        file.cueScenes.push_back(cue);
    }
    return file;
}

// Dimmer tracks, each on a channel of its own at a level of its own, and cues recorded from
// them: one level and one status per track.
ProjectFile recordedShowOf(int trackCount, int cueCount)
{
    ProjectFile file;
    for (int i = 0; i < trackCount; ++i) {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        track->setName(QStringLiteral("Dimmer %1").arg(i + 1));
        track->setFixtureType(QTXOstrellaOutTrack::Intensity);
        (*track->channels())[i % KVDMXChannel::kUniverseSize]->setType(KVDMXChannel::Power);
        track->setChannelStart(i % KVDMXChannel::kUniverseSize + 1);
        track->setChannelEnd(i % KVDMXChannel::kUniverseSize + 1);
        track->setPower(float(i % 256));
        file.trackItems.push_back(track);
    }
    for (int c = 0; c < cueCount; ++c) {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setName(QStringLiteral("Cue %1").arg(c + 1));
        for (int i = 0; i < trackCount; ++i) {
            cue->trackLevels()->push_back(float((i + c) % 256));
            cue->trackStatuses()->push_back(1);
        }
        file.cueScenes.push_back(cue);
    }
    return file;
}

double fileMegabytes(const QString& path)
{
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

double memoryMegabytes(const char* field)
{
    return ProcessStatus::megabytes(ProcessStatus::kSelf, field).value_or(0);
}

double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Times {
    double wall = 1e300;
    double cpu = 1e300;
};

// The best wall-clock and CPU times of the repetitions.
Times bestMilliseconds(int repetitions, const std::function<void()>& work)
{
    Times best;
    for (int run = 0; run < repetitions; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMilliseconds();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best.wall = std::min(best.wall, took.count());
        best.cpu = std::min(best.cpu, threadCpuMilliseconds() - cpuStart);
    }
    return best;
}
// The show opened as the console opens its autosave, then saved as the quit saves it.
void measureQuitAutosave(const QString& path)
{
    if (!recordedShowOf(kQuitTracks, kQuitCues).write(path)) {
        std::fprintf(stderr, "the show could not be written\n");
        std::exit(1);
    }
    ::malloc_trim(0);
    std::optional<ProjectFile> held = ProjectFile::read(path);
    if (!held) {
        std::fprintf(stderr, "the show did not open\n");
        std::exit(1);
    }
    ::malloc_trim(0);
    const double settled = memoryMegabytes("VmRSS:");
    ProcessStatus::resetPeak(ProcessStatus::kSelf);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMilliseconds();
    const bool written = held->write(path);
    const double cpu = threadCpuMilliseconds() - cpuStart;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    const double peak = memoryMegabytes("VmHWM:");
    ::malloc_trim(0);
    const double after = memoryMegabytes("VmRSS:");
    std::printf("quit autosave, %d tracks and %d cues as held (file %.1f MB)%s: CPU %.0f ms, wall %.0f ms; resident "
                "%.1f MB settled, %.1f MB peak (+%.1f MB), %.1f MB after\n\n",
        kQuitTracks, kQuitCues, double(QFileInfo(path).size()) / (1024.0 * 1024.0), written ? "" : " NOT WRITTEN", cpu,
        wall.count(), settled, peak, peak - settled, after);
}
void measureOpen(const QString& path, int trackCount, int cueCount)
{
    recordedShowOf(trackCount, cueCount).write(path);
    ::malloc_trim(0);
    const double before = memoryMegabytes("VmRSS:");
    ProcessStatus::resetPeak(ProcessStatus::kSelf);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMilliseconds();
    const std::optional<ProjectFile> opened = ProjectFile::read(path);
    const double cpu = threadCpuMilliseconds() - cpuStart;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    const double peak = memoryMegabytes("VmHWM:");
    ::malloc_trim(0);
    const bool whole
        = opened && opened->trackItems.size() == size_t(trackCount) && opened->cueScenes.size() == size_t(cueCount);
    const double held = memoryMegabytes("VmRSS:");
    std::printf("open, %d tracks and %d cues (file %.1f MB)%s: wall %.0f ms, CPU %.0f ms (%.0f MB/s); resident %.1f MB "
                "before, %.1f MB peak, %.1f MB held (peak %.1f MB above held)\n\n",
        trackCount, cueCount, fileMegabytes(path), whole ? "" : " NOT OPENED", wall.count(), cpu,
        fileMegabytes(path) / (cpu / 1000.0), before, peak, held, peak - held);
}

// The open of the 512-track show alone, `opens` times.
int measureDecode(const QString& path, int opens)
{
    recordedShowOf(kQuitTracks, kQuitCues).write(path);
    std::vector<double> cpus;
    for (int run = 0; run < opens; ++run) {
        const Times opening = bestMilliseconds(1, [&] {
            if (!ProjectFile::read(path)) {
                std::fprintf(stderr, "the show did not open\n");
                std::exit(1);
            }
        });
        cpus.push_back(opening.cpu);
        std::printf(
            "open %d: CPU %.1f ms, %.0f MB/s\n", run + 1, opening.cpu, fileMegabytes(path) / (opening.cpu / 1000.0));
    }
    std::sort(cpus.begin(), cpus.end());
    const double median = cpus[cpus.size() / 2];
    std::printf("decode of %d tracks and %d cues (file %.1f MB): median CPU %.1f ms, %.0f MB/s\n", kQuitTracks,
        kQuitCues, fileMegabytes(path), median, fileMegabytes(path) / (median / 1000.0));
    return 0;
}

struct Held {
    double heapKilobytes = 0;
    double residentMegabytes = 0;
};

// The heap and resident memory a show of one-channel tracks holds once opened from its file.
Held heldByOneChannelShow(const QString& path, int trackCount)
{
    ProjectFile show;
    for (int i = 0; i < trackCount; ++i) {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        (*track->channels())[i % KVDMXChannel::kUniverseSize]->setType(KVDMXChannel::Power);
        show.trackItems.push_back(track);
    }
    show.write(path);
    show = ProjectFile();
    ::malloc_trim(0);
    const Held before{double(mallinfo2().uordblks) / 1024.0, memoryMegabytes("VmRSS:")};
    const std::optional<ProjectFile> opened = ProjectFile::read(path);
    ::malloc_trim(0);
    if (!opened || opened->trackItems.size() != size_t(trackCount)) {
        std::fprintf(stderr, "the show of %d tracks did not open whole\n", trackCount);
        std::exit(1);
    }
    return {double(mallinfo2().uordblks) / 1024.0 - before.heapKilobytes,
        memoryMegabytes("VmRSS:") - before.residentMegabytes};
}

void measureTrackCost(const QString& path)
{
    constexpr int kFew = 16;
    constexpr int kMany = 512;
    double load[3] = {};
    getloadavg(load, 3);
    const Held few = heldByOneChannelShow(path, kFew);
    const Held many = heldByOneChannelShow(path, kMany);
    std::printf("held show of one-channel tracks (load average %.2f): %d tracks %.0f KB heap, %.1f MB resident; %d "
                "tracks %.0f KB heap, %.1f MB resident; a track %.1f KB of heap, %.1f KB resident\n\n",
        load[0], kFew, few.heapKilobytes, few.residentMegabytes, kMany, many.heapKilobytes, many.residentMegabytes,
        (many.heapKilobytes - few.heapKilobytes) / (kMany - kFew),
        (many.residentMegabytes - few.residentMegabytes) * 1024.0 / (kMany - kFew));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    qputenv("OSTRELLA_HOME", folder.path().toUtf8());
    if (argc > 1 && std::strcmp(argv[1], "decode") == 0)
        return measureDecode(
            folder.filePath(QStringLiteral("open.ostrella")), argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString path = folder.filePath(QStringLiteral("show.ostrella"));

    measureTrackCost(folder.filePath(QStringLiteral("tracks.ostrella")));
    measureQuitAutosave(folder.filePath(QStringLiteral("quit.ostrella")));
    measureOpen(folder.filePath(QStringLiteral("open.ostrella")), kQuitTracks, kQuitCues);
    measureOpen(folder.filePath(QStringLiteral("big.ostrella")), kBigTracks, kBigCues);

    std::printf("%8s %12s %12s %12s %14s %12s %12s %12s\n", "tracks", "snapshot ms", "archive ms", "write ms",
        "save ms", "save CPU ms", "open ms", "file KiB");
    for (int tracks : kShowSizes) {
        const ProjectFile show = showOf(tracks);
        const Times snapshotting = bestMilliseconds(repetitions, [&] { ProjectSnapshot copies(show); });
        QByteArray archive;
        const Times archiving = bestMilliseconds(repetitions, [&] { archive = show.archivedData(); });
        const Times writing = bestMilliseconds(repetitions, [&] { AtomicFile::writeAtomically(path, archive); });
        const Times saving
            = bestMilliseconds(repetitions, [&] { KeyedArchiver::archiveRootObject(show.rootValue(), path); });
        std::optional<ProjectFile> opened;
        const Times opening = bestMilliseconds(repetitions, [&] { opened = ProjectFile::read(path); });
        if (!opened || int(opened->trackItems.size()) != tracks) {
            std::fprintf(stderr, "the saved show of %d tracks did not open whole\n", tracks);
            return 1;
        }
        std::printf("%8d %12.1f %12.1f %12.1f %12.1f %14.1f %12.1f %12.0f\n", tracks, snapshotting.wall, archiving.wall,
            writing.wall, saving.wall, saving.cpu, opening.wall, double(QFileInfo(path).size()) / 1024.0);
    }
    return 0;
}
