#include "engine/MixerCrossfade.h"

#include "engine/Crossfade.h"
#include "engine/FadeSchedule.h"
#include "engine/OutputState.h"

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
    // A report of an earlier run still waiting is dropped.
    progressWaiting_ = false;
    const unsigned run = ++run_;
    const Clock::TimePoint start = clock_.now();
    if (thread_.run([this, from, to, start, period, run] { this->run(from, to, start, period, run); }))
        return;
    // Without its thread the crossfade ends at once on its last frame.
    crossfade_.step(from, to, crossfade_.stepCount());
    report(run, crossfade_.progress());
    crossfade_.finish();
}

void MixerCrossfade::stop()
{
    stopWakeup_.raise();
    waitUntilEnded();
    ++run_;
}

void MixerCrossfade::waitUntilEnded()
{
    thread_.waitUntilIdle();
}

// The first step leaves with the senders' next round, so the output keeps its period; with no
// round due within a period, a period after the start, as the timer it replaces. The step after
// the last frame finds the crossfade done.
void MixerCrossfade::run(
    const DmxFrame& from, const DmxFrame& to, Clock::TimePoint start, Clock::Duration period, unsigned run)
{
    const Clock::TimePoint nextRound = crossfade_.stepCount() > 0 ? crossfade_.firstStepTime(start) : start;
    const Clock::TimePoint firstStep = nextRound > start ? nextRound : start + period;
    const FadeSchedule schedule(firstStep, period);
    while (state_.inTransitionMode) {
        const Clock::TimePoint due = schedule.dueTime(crossfade_.stepsDone() + 1);
        if (clock_.sleepUntil(due, stopWakeup_) || !state_.inTransitionMode)
            break;
        if (crossfade_.step(from, to, schedule.stepDueAt(clock_.now())) == Crossfade::Step::Done) {
            crossfade_.finish();
            break;
        }
        report(run, crossfade_.progress());
    }
}

void MixerCrossfade::report(unsigned run, float progress)
{
    latestProgress_ = progress;
    reportedRun_ = run;
    progressWaiting_ = true;
}

void MixerCrossfade::deliverProgress()
{
    if (progressWaiting_.exchange(false) && reportedRun_ == run_ && progress_)
        progress_(latestProgress_);
}
