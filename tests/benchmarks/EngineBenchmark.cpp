// Figures of the playback and DMX engine:
// - the time to rebuild the output frame from 512 one-channel tracks and from a mixed rig of
//   64 fixtures (Google Benchmark);
// - the allocations of output ticks when nothing has changed (the aim: none);
// - on the real clock, for a 10 s crossfade (the mixer's timer and a GO thread) and a 3-item
//   stack, at 44 and at 30 frames per second: the frames sent, the total duration error and
//   the spread of the intervals between sends. The aim: a crossfade reaches its target within
//   one frame period of its length (the mixer's with its last tick, a GO thread's a period
//   before its end, as its first frame goes out at once).
// Usage: engine_benchmark [--benchmark_filter=...]; the timed runs take about a minute.
#include "FakeShow.h"
#include "IntervalStatistics.h"
#include "engine/DMXSender.h"
#include "engine/OutputEngine.h"
#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {
using SteadyTime = std::chrono::steady_clock::time_point;

// Keeps the time of every frame handed to it.
class TimingSender final : public DMXSender {
public:
    bool isConnected() const override { return true; }
    void updateOutputData(const uint8_t* data, int, int numChannels) override
    {
        std::lock_guard lock(mutex_);
        std::copy(data, data + numChannels, frame_.begin());
        if (timing_)
            times_.push_back(std::chrono::steady_clock::now());
    }
    bool buffer(int, DmxFrame& frame) const override
    {
        std::lock_guard lock(mutex_);
        frame = frame_;
        return true;
    }
    void setFPS(float) override {}

    void startTiming()
    {
        std::lock_guard lock(mutex_);
        times_.clear();
        times_.reserve(10000);
        timing_ = true;
    }
    std::vector<SteadyTime> times() const
    {
        std::lock_guard lock(mutex_);
        return times_;
    }

private:
    mutable std::mutex mutex_;
    DmxFrame frame_{};
    bool timing_ = false;
    std::vector<SteadyTime> times_;
};

std::shared_ptr<QTXOstrellaOutTrack> patched(int fixtureType, int firstChannel, std::vector<int> types)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setFixtureType(fixtureType);
    for (std::size_t offset = 0; offset < types.size(); ++offset)
        (*track->channels())[firstChannel - 1 + int(offset)]->setType(types[offset]);
    track->setChannelStart(firstChannel);
    track->setChannelEnd(firstChannel + int(types.size()) - 1);
    track->setPower(180.0f);
    track->setXroughPower(33.3f);
    track->setYroughPower(66.6f);
    return track;
}

std::vector<std::shared_ptr<Archivable>> oneChannelTracks()
{
    std::vector<std::shared_ptr<Archivable>> tracks;
    for (int channel = 1; channel <= kDmxChannelCount; ++channel)
        tracks.push_back(patched(QTXOstrellaOutTrack::Intensity, channel, {KVDMXChannel::Power}));
    return tracks;
}

// 16 dimmers, 16 RGB colour changers, 16 8-bit and 16 16-bit moving heads.
std::vector<std::shared_ptr<Archivable>> mixedRig()
{
    std::vector<std::shared_ptr<Archivable>> rig;
    int channel = 1;
    const auto add = [&](int fixtureType, std::vector<int> types) {
        rig.push_back(patched(fixtureType, channel, types));
        channel += int(types.size());
    };
    for (int fixture = 0; fixture < 16; ++fixture) {
        add(QTXOstrellaOutTrack::Intensity, {KVDMXChannel::Power});
        add(QTXOstrellaOutTrack::ColorChanger,
            {KVDMXChannel::Red, KVDMXChannel::Green, KVDMXChannel::Blue, KVDMXChannel::Alpha});
        add(QTXOstrellaOutTrack::XY8Bit, {KVDMXChannel::X, KVDMXChannel::Y, KVDMXChannel::ConstantValue});
        add(QTXOstrellaOutTrack::XY16Bit, {KVDMXChannel::X, KVDMXChannel::XFine, KVDMXChannel::Y, KVDMXChannel::YFine});
    }
    return rig;
}

struct Rig {
    explicit Rig(std::vector<std::shared_ptr<Archivable>> items)
    {
        show.items = std::move(items);
        engine.senders().setSACNSender(sender);
        engine.settings().sACNEnabled = true;
        engine.setShow(&show);
    }
    FakeShow show;
    std::shared_ptr<TimingSender> sender = std::make_shared<TimingSender>();
    OutputEngine engine;
};

void rebuild(benchmark::State& state, std::vector<std::shared_ptr<Archivable>> (*items)())
{
    Rig rig(items());
    for (auto _ : state) {
        rig.engine.state().outputChanged = true;
        rig.engine.buildDMXDataAndOutput();
        benchmark::DoNotOptimize(rig.engine.state().dmxdata);
    }
}
void BM_RebuildFrom512OneChannelTracks(benchmark::State& state)
{
    rebuild(state, oneChannelTracks);
}
void BM_RebuildFromMixedRigOf64Fixtures(benchmark::State& state)
{
    rebuild(state, mixedRig);
}
BENCHMARK(BM_RebuildFrom512OneChannelTracks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildFromMixedRigOf64Fixtures)->Unit(benchmark::kMicrosecond);

void unchangedTicks()
{
    Rig rig(mixedRig());
    rig.engine.state().outputChanged = true;
    rig.engine.updateOutputData();
    constexpr int kTicks = 10000;
    const long before = allocations;
    for (int tick = 0; tick < kTicks; ++tick)
        rig.engine.updateOutputData();
    std::printf("Unchanged ticks: %d ticks made %ld allocations\n", kTicks, allocations - before);
}

// `reached`: when the last frame went out (a crossfade: when the output reached its target);
// `ended`: when the run was over.
void printRun(const char* what, float fps, const std::vector<SteadyTime>& times, SteadyTime start, SteadyTime ended,
    double expectedSeconds, int expectedFrames, bool measureLastFrame)
{
    std::vector<double> intervals;
    for (std::size_t i = 1; i < times.size(); ++i)
        intervals.push_back(std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
    const IntervalStatistics statistics = IntervalStatistics::of(intervals);
    const auto secondsTo = [&](SteadyTime time) { return std::chrono::duration<double>(time - start).count(); };
    const double seconds = secondsTo(measureLastFrame && !times.empty() ? times.back() : ended);
    const double errorMs = (seconds - expectedSeconds) * 1000.0;
    const double periodMs = 1000.0 / fps;
    std::printf("%-16s %2.0f fps: %zu frames (expected %d); %s %.4f s, error %+.2f ms (%s one frame period); ended "
                "%.4f s; intervals median %.3f ms (target %.3f), p1 %.3f, p99 %.3f, stddev %.3f\n",
        what, fps, times.size(), expectedFrames, measureLastFrame ? "last frame" : "duration", seconds, errorMs,
        std::abs(errorMs) <= periodMs ? "within" : "NOT within", secondsTo(ended), statistics.median, periodMs,
        statistics.p1, statistics.p99, statistics.standardDeviation);
}

template <class Done> SteadyTime waitUntil(Done done)
{
    while (!done())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return std::chrono::steady_clock::now();
}

constexpr float kCrossfadeSeconds = 10.0f;

void mixerCrossfade(float fps)
{
    Rig rig({});
    rig.engine.state().frameRate = fps;
    DmxFrame black{}, full;
    full.fill(255);
    rig.sender->startTiming();
    const SteadyTime start = std::chrono::steady_clock::now();
    rig.engine.startCrossfade(black, full, kCrossfadeSeconds, {});
    QEventLoop loop;
    SteadyTime end;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!rig.engine.state().inTransitionMode) {
            end = std::chrono::steady_clock::now();
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    printRun("mixer crossfade", fps, rig.sender->times(), start, end, kCrossfadeSeconds,
        int(std::lround(kCrossfadeSeconds * fps)), true);
}

void goCrossfade(float fps)
{
    Rig rig({});
    rig.engine.state().frameRate = fps;
    auto cue = std::make_shared<PlaybackCue>();
    cue->dmxdata.fill(255);
    rig.sender->startTiming();
    const SteadyTime start = std::chrono::steady_clock::now();
    rig.engine.goToCue(PlaybackItem{cue, 0.0f, kCrossfadeSeconds});
    const SteadyTime end = waitUntil([&] { return !rig.engine.state().inTransitionMode; });
    printRun("GO crossfade", fps, rig.sender->times(), start, end, kCrossfadeSeconds,
        int(std::lround(kCrossfadeSeconds * fps)), true);
}

// Three items (fade 1 s, hold 2 s) played once, ending with a 1 s fade to black.
void threeItemStack(float fps)
{
    Rig rig({});
    rig.engine.state().frameRate = fps;
    rig.engine.settings().powerSavingEnabled = false;
    rig.engine.state().loopMode = StackPlayer::PlayStackOnce;
    PlaybackShow show{{PlaybackStack{0, {}}}};
    for (int item = 0; item < 3; ++item) {
        auto cue = std::make_shared<PlaybackCue>();
        cue->dmxdata.fill(uint8_t(80 * (item + 1)));
        cue->transitionDurationOut = 1.0f;
        show.stacks[0].items.push_back(PlaybackItem{cue, 2.0f, 1.0f});
    }
    // Holds count their frames in single precision, as playback does.
    int holdFrames = 0;
    for (float elapsed = 0.0f; elapsed <= 2.0f * 1000000.0f; elapsed = float(double(elapsed) + 1000000.0 / fps))
        ++holdFrames;
    const int fadeFrames = int(std::lround(fps));
    rig.sender->startTiming();
    const SteadyTime start = std::chrono::steady_clock::now();
    rig.engine.startStackPlayback(show);
    const SteadyTime end = waitUntil([&] { return !rig.engine.isPlaybackRunning(); });
    printRun("3-item stack", fps, rig.sender->times(), start, end, 4.0 + 3.0 * holdFrames / fps,
        4 * fadeFrames + 3 * holdFrames, false);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    unchangedTicks();
    for (float fps : {44.0f, 30.0f}) {
        mixerCrossfade(fps);
        goCrossfade(fps);
        threeItemStack(fps);
    }
    return 0;
}
