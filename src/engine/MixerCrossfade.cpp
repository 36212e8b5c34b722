#include "engine/MixerCrossfade.h"

#include "engine/Crossfade.h"
#include "engine/OutputState.h"
#include "platform/foundation/FramePacer.h"
#include "platform/foundation/RealtimeScheduling.h"

MixerCrossfade::MixerCrossfade(OutputState& state, Crossfade& crossfade, Clock& clock)
    : state_(state)
    , crossfade_(crossfade)
    , clock_(clock)
{
}

MixerCrossfade::~MixerCrossfade()
{
    state_.inTransitionMode = false;
    stop();
}

void MixerCrossfade::start(const DmxFrame& from, const DmxFrame& to, Clock::Duration period, Progress progress)
{
    waitUntilEnded();
    progress_ = std::move(progress);
    stopWakeup_.take();
    // A report of an earlier run still queued is dropped; it must not hold back this run's.
    reportQueued_ = false;
    const unsigned run = ++run_;
    thread_ = std::thread([this, from, to, period, run] { this->run(from, to, period, run); });
}

void MixerCrossfade::stop()
{
    stopWakeup_.raise();
    waitUntilEnded();
    ++run_;
}

void MixerCrossfade::waitUntilEnded()
{
    if (thread_.joinable())
        thread_.join();
}

// As the timer it replaces: the first step a period after the start, and the step after the
// last frame finds the crossfade done.
void MixerCrossfade::run(DmxFrame from, DmxFrame to, Clock::Duration period, unsigned run)
{
    // Its frames have the senders' deadlines, so it keeps them as the senders do under load.
    RealtimeScheduling::raiseCurrentThread();
    FramePacer pacer(clock_);
    while (state_.inTransitionMode) {
        if (pacer.wait(period, stopWakeup_) || !state_.inTransitionMode)
            break;
        if (crossfade_.step(from, to) == Crossfade::Step::Done) {
            crossfade_.finish();
            break;
        }
        report(run, crossfade_.progress());
    }
}

void MixerCrossfade::report(unsigned run, float progress)
{
    latestProgress_ = progress;
    if (!reportQueued_.exchange(true))
        lifetime_.performOnMainThread([this, run] { deliver(run); });
}

void MixerCrossfade::deliver(unsigned run)
{
    reportQueued_ = false;
    if (run == run_ && progress_)
        progress_(latestProgress_);
}
