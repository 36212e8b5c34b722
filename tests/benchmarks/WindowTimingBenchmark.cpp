// Output timing while the window works: the real console window runs offscreen in this process
// with a show of 40 dimmers and two cues (channel 1 full and at zero, 2 s fades) among 30 more
// that fill three cue pages, Art-Net on loopback at 30 frames a second, power saving off. One of
// the two cues is recalled every 2.5 s as remote control recalls it. Two windows are measured
// in turn (rounds of no fades, still, crossfades, animating twice, crossfades, still, no fades),
// quiet and then with every core busy:
// - no fades: the mixer alone, and no cue recalled: the window and the output at rest;
// - still: the mixer alone, the cue pages hidden, so nothing on screen follows the fades;
// - crossfades: the cue pages shown, the pads' progress cursors following the fades;
// - animating: the cue pages shown and turned to the next page every 1.5 s, the mixer
//   scrolled and the master level popover open;
// and then stacks mode with the two cues looping as a stack (2 s fades, 0.5 s holds), the stack
// list and the play list with its progress bars shown, the master popover open.
// For each run it prints the frames repeated inside fades (a fade's frame sent twice: a step in
// the light), the fades with a repeat and the longest hold inside one, the fades whose length
// on the wire is more than 2 frame periods off and the largest error, the jitter of the frame
// intervals (distance from the period, p50/p90/p99), the intervals longer than 1.5 periods and
// the longest, the intervals inside fades (from the frame before a fade's first step to the
// frame after its last; p1/p50/p99 and the shortest), the main thread's busy time per second,
// the widgets it painted and its own context switches per second (its wake-ups), the process's
// CPU use and its threads' context switches per second (the capture's left out, and a thread
// that ends during the run);
// at the end, the animating window's CPU use over the still one's, the crossfades' and the
// animating window's over the window with no fades, and the stack's CPU use and context
// switches over the crossfades'. First it prints the main thread's time for one page turn.
// Usage: window_timing_benchmark [seconds per run, default 10] [rounds, default 1]. Run it
// inside a network namespace (tests/support/netns-run): the console sends only through loopback.
#include "ConsoleHome.h"
#include "CpuLoad.h"
#include "IntervalStatistics.h"
#include "ProcessStatus.h"
#include "ReceiveTimestamps.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "cues/CueAssembly.h"
#include "cues/MasterPlayViewController.h"
#include "engine/OutputEngine.h"
#include "mixer/MixerView.h"
#include "net/ArtNetNetwork.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"
#include "widgets/PopoverHost.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using ConsoleHome::kArtNetPort;
using ConsoleHome::kFramesPerSecond;
constexpr double kPeriodMs = 1000.0 / kFramesPerSecond;
constexpr int kTracks = 40;
constexpr float kFadeSeconds = 2.0f;
constexpr int kRecallIntervalMs = 2500;
constexpr int kPageTurnIntervalMs = 1500;
constexpr int kRecalledCues = 2;
constexpr int kSpareCues = 30;
constexpr float kStackHoldSeconds = 0.5f;
constexpr int kMeasuredTurns = 24;
constexpr auto kTurnWindow = std::chrono::milliseconds(500);
constexpr int kLoopStack = 0;
constexpr auto kSettle = std::chrono::seconds(1);
constexpr size_t kFirstSlot = 18;
constexpr uint8_t kFull = 255;

struct Packet {
    double timeMs;
    uint8_t level;
};

// Receives the console's ArtDmx on loopback on a thread of its own, with kernel timestamps.
class WireCapture {
public:
    WireCapture()
        : socket_(openTimestampedReceiver(anyAddress()))
        , thread_([this] { run(); })
    {
    }
    ~WireCapture()
    {
        running_ = false;
        thread_.join();
        ::close(socket_);
    }
    std::vector<Packet> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(packets_, {});
    }
    // CPU seconds the capture itself has used, to leave out of the console's.
    double cpuSeconds() const { return cpuSeconds_; }
    // The capture thread's id, to leave its context switches out of the console's.
    long long threadId() const { return threadId_; }

private:
    static sockaddr_in anyAddress()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kArtNetPort);
        return address;
    }
    void run()
    {
        threadId_ = ::syscall(SYS_gettid);
        while (running_) {
            uint8_t level = 0;
            const double time = nextReceiveTimestamp(socket_, [&](std::span<const uint8_t> bytes) {
                const bool isArtDmx = bytes.size() > kFirstSlot && bytes[8] == 0x00 && bytes[9] == 0x50;
                if (isArtDmx)
                    level = bytes[kFirstSlot];
                return isArtDmx;
            });
            if (time >= 0) {
                std::lock_guard lock(mutex_);
                packets_.push_back({time, level});
            }
            timespec used{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
            cpuSeconds_ = double(used.tv_sec) + double(used.tv_nsec) / 1e9;
        }
    }

    int socket_;
    std::atomic<bool> running_ = true;
    std::atomic<double> cpuSeconds_ = 0;
    std::atomic<long long> threadId_ = -1;
    std::mutex mutex_;
    std::vector<Packet> packets_;
    std::thread thread_;
};

// Counts the paints of every widget of the application: what the main thread drew.
class PaintCount : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    int take() { return std::exchange(count_, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int count_ = 0;
};

std::shared_ptr<QTXOstrellaCue> cueAt(const QString& name, uint8_t level)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(name);
    cue->setCueType(QTXOstrellaCue::FromDMXInput);
    cue->editDmxdata([&](DmxFrame& frame) { frame[0] = level; });
    cue->setTransitionDurationIn(kFadeSeconds);
    return cue;
}

// The show as the autosave the console opens at launch, and the settings of the runs.
void prepareHome(const QString& home)
{
    qputenv("OSTRELLA_INTERFACE", "lo");
    ProjectFile show;
    for (int track = 1; track <= kTracks; ++track)
        show.trackItems.push_back(ConsoleHome::dimmer(track));
    show.cueScenes = {cueAt(QStringLiteral("Up"), kFull), cueAt(QStringLiteral("Down"), 0)};
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->setName(QStringLiteral("Chase"));
    for (const CuePtr& cue : show.cueScenes) {
        auto item = std::make_shared<QTXOstrellaCueStackItem>(cue);
        item->setTransitionDurationIn(kFadeSeconds);
        item->setCuePlaybackDuration(kStackHoldSeconds);
        stack->cues()->push_back(item);
    }
    show.playbackStacks = {stack};
    for (int spare = 1; spare <= kSpareCues; ++spare)
        show.cueScenes.push_back(cueAt(QStringLiteral("Spare %1").arg(spare), 0));
    ConsoleHome::prepare(home, show, [](UserDefaults& settings) {
        SettingsDefaults::registerInStandardStore();
        settings.setBool(SettingsKey::NodeEnabled, true);
        settings.setBool(SettingsKey::sACNEnabled, false);
        settings.setBool(MasterControlViewController::kBottomControlPaneVisibleKey, false);
    });
}

double threadCpuSeconds(pthread_t thread)
{
    clockid_t clock;
    timespec used{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return 0;
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

void runMainLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the wire showed inside the fades: a fade runs from the first frame that leaves its
// start level to the first that reaches its target.
struct FadeFigures {
    int fades = 0;
    int repeatedFrames = 0;
    int fadesWithRepeat = 0;
    double longestHoldMs = 0;
    int fadesOffLength = 0;
    double largestLengthErrorMs = 0;
    std::vector<double> intervalsMs; // from the frame before each fade's first step to the one after its last
};

// A fade's length on the wire: from the frame before its first step to its last step.
void addLength(FadeFigures& figures, double firstStepMs, double lastStepMs)
{
    const double error = std::abs(lastStepMs - firstStepMs + kPeriodMs - kFadeSeconds * 1000.0);
    figures.fadesOffLength += error > 2 * kPeriodMs;
    figures.largestLengthErrorMs = std::max(figures.largestLengthErrorMs, error);
}

FadeFigures fadeFigures(const std::vector<Packet>& packets)
{
    FadeFigures figures;
    size_t index = 1;
    while (index < packets.size()) {
        const uint8_t start = packets[index - 1].level;
        if (packets[index].level == start || (start != 0 && start != kFull)) {
            ++index;
            continue;
        }
        const uint8_t target = start == kFull ? 0 : kFull;
        int repeats = 0;
        const double firstStepAt = packets[index].timeMs;
        const size_t first = index;
        double changedAt = firstStepAt;
        for (++index; index < packets.size() && packets[index - 1].level != target; ++index) {
            if (packets[index].level == packets[index - 1].level) {
                ++repeats;
                continue;
            }
            figures.longestHoldMs = std::max(figures.longestHoldMs, packets[index].timeMs - changedAt);
            changedAt = packets[index].timeMs;
        }
        ++figures.fades;
        for (size_t at = first; at <= std::min(index, packets.size() - 1); ++at)
            figures.intervalsMs.push_back(packets[at].timeMs - packets[at - 1].timeMs);
        if (packets[index - 1].level == target)
            addLength(figures, firstStepAt, packets[index - 1].timeMs);
        figures.repeatedFrames += repeats;
        figures.fadesWithRepeat += repeats > 0;
    }
    return figures;
}

// What a run cost the console, per second.
struct RunCost {
    double mainBusyMs = 0;
    double paints = 0;
    double mainSwitches = 0;
    double cpuPercent = 0;
    double switches = 0;
};

void printRun(const char* window, const char* load, const std::vector<Packet>& packets, const RunCost& cost)
{
    std::vector<double> jitter;
    int late = 0;
    double longest = 0;
    for (size_t index = 1; index < packets.size(); ++index) {
        const double interval = packets[index].timeMs - packets[index - 1].timeMs;
        jitter.push_back(std::abs(interval - kPeriodMs));
        late += interval > 1.5 * kPeriodMs;
        longest = std::max(longest, interval);
    }
    std::sort(jitter.begin(), jitter.end());
    const auto at = [&](double fraction) {
        return jitter.empty() ? 0.0 : jitter[size_t(std::lround(fraction * double(jitter.size() - 1)))];
    };
    const FadeFigures fades = fadeFigures(packets);
    const IntervalStatistics inFades = IntervalStatistics::of(fades.intervalsMs);
    const double shortest
        = fades.intervalsMs.empty() ? 0.0 : *std::min_element(fades.intervalsMs.begin(), fades.intervalsMs.end());
    std::printf(
        "%-10s %-5s %5zu frames, %2d fades: %3d repeated frames in %2d fades (longest hold %5.1f ms), %2d "
        "off their length by > 2 periods (largest error %5.1f ms); jitter p50 %.2f p90 %.2f p99 %.2f ms; "
        "%3d intervals > 1.5 periods (longest %5.1f ms); in fades p1 %.1f p50 %.1f p99 %.1f ms (shortest %.1f); "
        "main thread busy %5.1f ms/s, %5.1f paints/s, %4.0f context switches/s; CPU %5.1f %%; %5.0f context "
        "switches/s\n",
        window, load, packets.size(), fades.fades, fades.repeatedFrames, fades.fadesWithRepeat, fades.longestHoldMs,
        fades.fadesOffLength, fades.largestLengthErrorMs, at(0.5), at(0.9), at(0.99), late, longest, inFades.p1,
        inFades.median, inFades.p99, shortest, cost.mainBusyMs, cost.paints, cost.mainSwitches, cost.cpuPercent,
        cost.switches);
    std::fflush(stdout);
}

class Bench {
public:
    Bench(std::chrono::seconds runLength)
        : runLength_(runLength)
    {
        console_.attach(controller_);
        controller_.lifecycle().didFinishLaunching();
        window_.show();
        MainThread::perform([this] { controller_.lifecycle().didBecomeActive(); }, false);
        runMainLoop(std::chrono::seconds(2));
        recall_.setInterval(kRecallIntervalMs);
        QObject::connect(&recall_, &QTimer::timeout, [this] { recallNextCue(); });
        QObject::connect(&pageTurn_, &QTimer::timeout, [this] { turnPage(); });
    }

    // `fades`: whether cues are recalled meanwhile.
    RunCost measure(const char* window, bool loaded, bool fades = true)
    {
        if (fades && !controller_.engine().isPlaybackRunning())
            recall_.start();
        runMainLoop(kSettle);
        const std::unique_ptr<CpuLoad> load = loaded ? std::make_unique<CpuLoad>(runLength_ + kSettle) : nullptr;
        capture_.take();
        paints_.take();
        const double mainBefore = threadCpuSeconds(mainThread_);
        const double cpuBefore = processCpuSeconds() - capture_.cpuSeconds();
        const auto switchesBefore = ProcessStatus::contextSwitches(ProcessStatus::kSelf, capture_.threadId());
        const auto started = std::chrono::steady_clock::now();
        runMainLoop(runLength_);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const auto switchesAfter = ProcessStatus::contextSwitches(ProcessStatus::kSelf, capture_.threadId());
        RunCost cost;
        cost.mainBusyMs = 1000.0 * (threadCpuSeconds(mainThread_) - mainBefore) / seconds;
        cost.paints = paints_.take() / seconds;
        cost.mainSwitches = double(switchesAfter.at(::getpid()) - switchesBefore.at(::getpid())) / seconds;
        cost.cpuPercent = 100.0 * (processCpuSeconds() - capture_.cpuSeconds() - cpuBefore) / seconds;
        cost.switches
            = double(ProcessStatus::contextSwitchesSince(switchesBefore, ProcessStatus::kSelf, capture_.threadId()))
            / seconds;
        printRun(window, loaded ? "busy" : "quiet", capture_.take(), cost);
        recall_.stop();
        return cost;
    }

    // The CPU use of each window, summed over the rounds, and the crossfades' context switches.
    struct WindowCpu {
        double noFades = 0;
        double still = 0;
        double crossfades = 0;
        double animating = 0;
        double crossfadeSwitches = 0;
        int crossfadeRuns = 0;
    };

    // The windows in turn, in rounds of no fades, still, crossfades, animating twice,
    // crossfades, still, no fades: a drift of the machine's own load over the runs then
    // weighs on all alike.
    WindowCpu measureWindows(bool loaded, int rounds)
    {
        WindowCpu cpu;
        const auto crossfades = [&] {
            const RunCost cost = measure("crossfades", loaded);
            cpu.crossfades += cost.cpuPercent;
            cpu.crossfadeSwitches += cost.switches;
            ++cpu.crossfadeRuns;
        };
        for (int round = 0; round < rounds; ++round) {
            cpu.noFades += measure("no fades", loaded, false).cpuPercent;
            cpu.still += measure("still", loaded).cpuPercent;
            showCrossfades();
            crossfades();
            stillWindow();
            animateWindow();
            cpu.animating += measure("animating", loaded).cpuPercent;
            cpu.animating += measure("animating", loaded).cpuPercent;
            stillWindow();
            showCrossfades();
            crossfades();
            stillWindow();
            cpu.still += measure("still", loaded).cpuPercent;
            cpu.noFades += measure("no fades", loaded, false).cpuPercent;
        }
        return cpu;
    }

    // The cue pages shown, with the pads' progress: the fades on screen, nothing else moving.
    void showCrossfades()
    {
        window_.showCueButtons();
        runMainLoop(kSettle);
    }

    // The cue pages with the pads' progress, turned page by page, the mixer scrolled, the
    // master popover open.
    void animateWindow()
    {
        window_.showCueButtons();
        window_.mixerView()->setContentOffsetX(window_.mixerView()->contentWidth() / 3);
        openMasterPopover();
        pageTurn_.start(kPageTurnIntervalMs);
    }

    // Back to the mixer alone, at its start.
    void stillWindow()
    {
        pageTurn_.stop();
        closeMasterPopover();
        window_.showCueButtons();
        window_.mixerView()->setContentOffsetX(0);
        runMainLoop(kSettle);
    }

    // The main thread's time for one page turn, no cue recalled: a turn and the half second
    // after it, less the median half second at rest (taken before each turn: the window's own
    // timers make any one rest vary by more than a turn's gain). Prints the median and the
    // range of kMeasuredTurns.
    void measurePageTurns()
    {
        showCrossfades();
        std::vector<double> rests;
        std::vector<double> turns;
        for (int turn = 0; turn < kMeasuredTurns; ++turn) {
            rests.push_back(mainThreadMilliseconds([this] { runMainLoop(kTurnWindow); }));
            turns.push_back(mainThreadMilliseconds([this] {
                turnPage();
                runMainLoop(kTurnWindow);
            }));
        }
        std::sort(rests.begin(), rests.end());
        std::sort(turns.begin(), turns.end());
        const double rest = rests[rests.size() / 2];
        std::printf("page turn: main thread %.2f ms (median of %d; %.2f to %.2f; at rest %.2f ms a half second)\n",
            turns[turns.size() / 2] - rest, kMeasuredTurns, turns.front() - rest, turns.back() - rest, rest);
        std::fflush(stdout);
    }

    double mainThreadMilliseconds(const std::function<void()>& work) const
    {
        const double start = threadCpuSeconds(mainThread_);
        work();
        return 1000.0 * (threadCpuSeconds(mainThread_) - start);
    }

    // Stacks mode: the stack list and the play list shown, the stack looping with its
    // progress bars, the master popover open.
    void playStack()
    {
        pageTurn_.stop();
        controller_.output().changeOutputMode(1);
        runMainLoop(kSettle);
        closeMasterPopover();
        MasterPlayViewController& screen = *console_.cues().stackPlay.get();
        for (int taps = 0; taps < 5 && screen.loopMode() != kLoopStack; ++taps)
            WindowPointer::clickOn(*screen.controls().playLoopButton);
        WindowPointer::clickOn(*screen.controls().playButton);
        openMasterPopover();
        if (!controller_.engine().isPlaybackRunning())
            std::fprintf(stderr, "the stack does not play\n");
    }

private:
    void openMasterPopover()
    {
        WindowPointer::clickOn(*window_.masterToolbar()->masterLevelButton());
        runMainLoop(kSettle);
        if (!window_.popovers().isPopoverVisible())
            std::fprintf(stderr, "the master popover did not open\n");
    }

    // A tap outside a popover only closes it: the stack's buttons are pressed after this one.
    void closeMasterPopover()
    {
        if (window_.popovers().isPopoverVisible())
            WindowPointer::clickOn(*window_.masterToolbar()->masterLevelButton());
        runMainLoop(kSettle);
    }

    // As remote control recalls a cue: active, then loaded with its fade.
    void recallNextCue()
    {
        const CueList& cues = controller_.show().cueScenes;
        const CuePtr cue = cues[size_t(recalls_++ % kRecalledCues)];
        cue->setIsActive(true);
        NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, cue);
    }

    // As a person turns the cue pages with the page control: the pages slide to the next.
    void turnPage()
    {
        CuePagesGrid* pages = window_.cuePagesGrid();
        pages->scrollToPage((pages->currentPage() + 1) % pages->numberOfTotalPages(), true);
    }

    std::chrono::seconds runLength_;
    pthread_t mainThread_ = pthread_self();
    WireCapture capture_;
    PaintCount paints_;
    OstrellaAppDelegate controller_;
    Console console_;
    MainWindow& window_ = console_.window();
    QTimer recall_;
    QTimer pageTurn_;
    int recalls_ = 0;
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runLength = std::chrono::seconds(argc > 1 ? std::max(1, std::atoi(argv[1])) : 10);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    QApplication application(argc, argv);
    QTemporaryDir home;
    prepareHome(home.path());
    Bench bench(runLength);
    std::printf("%lld s runs, %d frames a second, %.1f s fades every %.1f s\n", (long long)runLength.count(),
        kFramesPerSecond, double(kFadeSeconds), kRecallIntervalMs / 1000.0);
    bench.measurePageTurns();
    const auto quiet = bench.measureWindows(false, rounds);
    const auto busy = bench.measureWindows(true, rounds);
    bench.animateWindow();
    bench.playStack();
    const RunCost quietStack = bench.measure("stacks", false);
    const RunCost busyStack = bench.measure("stacks", true);
    std::printf("CPU animating over still: quiet %.2f, busy %.2f\n", quiet.animating / quiet.still,
        busy.animating / busy.still);
    std::printf("CPU over no fades: crossfades quiet %.2f, busy %.2f; animating quiet %.2f, busy %.2f\n",
        quiet.crossfades / quiet.noFades, busy.crossfades / busy.noFades, quiet.animating / quiet.noFades,
        busy.animating / busy.noFades);
    // The stacks ran once at each load, the crossfades twice a round.
    const auto overCrossfades = [](double stack, double crossfades, const Bench::WindowCpu& runs) {
        return stack * runs.crossfadeRuns / crossfades;
    };
    std::printf("stacks over crossfades: CPU quiet %.2f, busy %.2f; context switches quiet %.2f, busy %.2f\n",
        overCrossfades(quietStack.cpuPercent, quiet.crossfades, quiet),
        overCrossfades(busyStack.cpuPercent, busy.crossfades, busy),
        overCrossfades(quietStack.switches, quiet.crossfadeSwitches, quiet),
        overCrossfades(busyStack.switches, busy.crossfadeSwitches, busy));
    return 0;
}
