/*
 * Moves the output to a cue or to black, over time on a worker thread, or with a cut when the time
 * is not above zero. go() and fadeOut() first retire the running move through takeOver(); then
 * start() marks the crossfade on the calling thread and hands run() to the worker. Each move
 * carries a generation number, and a thread whose number is outdated stops and leaves the output
 * frame alone. Both calls do nothing while cuePlaybackEnabled is set.
 */
#include "engine/CueGo.h"

#include "engine/Crossfade.h"
#include "engine/FadeSchedule.h"
#include "engine/FrameOutput.h"
#include "engine/OutputState.h"
#include "engine/PlaybackObserver.h"
#include "engine/PlaybackReporter.h"
#include "platform/foundation/FramePacer.h"
#include "show/PlaybackDuration.h"

namespace {
// Shorter fades, in seconds, do not ask for the progress display; the hide at the end is reported
// regardless.
constexpr float kTransitionProgressMinimumLength = 1.0f;
// A running GO looks at its stop conditions this many times a frame.
constexpr int kChecksPerFrame = 10;
} // namespace

CueGo::CueGo(OutputState& state, FrameOutput& output, Crossfade& crossfade, PlaybackReporter& reporter, Clock& clock)
    : state_(state)
    , output_(output)
    , crossfade_(crossfade)
    , reporter_(reporter)
    , clock_(clock)
{
}

CueGo::~CueGo()
{
    ++generation_;
    waitUntilEnded();
}

void CueGo::waitUntilEnded()
{
    thread_.waitUntilIdle();
}

std::uint64_t CueGo::takeOver()
{
    // Raising the number first makes the old thread leave its loop early; waiting first would sit
    // out its whole fade. The counters are reset only once that thread has ended.
    const std::uint64_t generation = ++generation_;
    waitUntilEnded();
    state_.curFrame = 0.0f;
    state_.currentCuePercentComplete = 0.0f;
    return generation;
}

void CueGo::go(PlaybackItem item)
{
    if (state_.cuePlaybackEnabled)
        return;
    const std::uint64_t generation = takeOver();
    const float seconds = PlaybackDuration::bounded(
        state_.useMSCTimedGoLength ? state_.mscTimedGoLength.load() : item.transitionDurationIn);
    if (!item.cue)
        return;
    // The negated test sends NaN to the cut as well.
    if (!(seconds > 0.0f)) {
        cutTo(item, Target::Cue);
        return;
    }
    start(std::move(item), seconds, Target::Cue, generation);
}

void CueGo::fadeOut(PlaybackItem item)
{
    if (state_.cuePlaybackEnabled)
        return;
    const std::uint64_t generation = takeOver();
    const float seconds = PlaybackDuration::bounded(item.transitionDurationIn);
    if (!(seconds > 0.0f)) {
        if (item.cue)
            cutTo(item, Target::Black);
        return;
    }
    start(std::move(item), seconds, Target::Black, generation);
}

void CueGo::cutTo(const PlaybackItem& item, Target target)
{
    if (target == Target::Cue) {
        output_.cutTo(item.cue.get());
        return;
    }
    PlaybackCue black;
    if (item.cue)
        black.numberOfChannels = item.cue->numberOfChannels;
    output_.cutTo(&black);
}

// On the calling thread, so that the output tick stands still from the moment a GO starts.
void CueGo::begin(float seconds)
{
    crossfade_.begin(seconds);
    if (seconds >= kTransitionProgressMinimumLength)
        reporter_.report(&PlaybackObserver::showTransitionProgress);
    state_.didChangeSelection = false;
}

void CueGo::start(PlaybackItem item, float seconds, Target target, std::uint64_t generation)
{
    begin(seconds);
    // Taken before the handover, so the time the thread needs to start counts towards the fade.
    const Clock::TimePoint start = clock_.now();
    // The lambda holds a copy of the item, which leaves the original for the cut below if the
    // thread is refused.
    const bool handedOver = thread_.run(
        [this, item, seconds, start, target, generation] { run(item, seconds, start, target, generation); });
    if (handedOver)
        return;
    // Without its thread the GO ends at once where its crossfade would have.
    crossfade_.finish();
    cutTo(item, target);
    reporter_.report(&PlaybackObserver::hideTransitionProgress);
}

void CueGo::run(
    const PlaybackItem& item, float seconds, Clock::TimePoint start, Target target, std::uint64_t generation)
{
    // Checked during the waits as well as between steps, so a stop need not wait for the next due
    // step.
    const auto running
        = [this, generation] { return state_.inTransitionMode && !state_.cuePlaybackEnabled && isCurrent(generation); };
    FramePacer pacer(clock_);
    const int steps = crossfade_.stepCount();
    const FadeSchedule schedule(
        steps > 0 ? crossfade_.firstStepTime(start) : start, secondsToDuration(double(seconds) / steps));
    bool done = false;
    pacer.waitUntil(schedule.dueTime(1), kChecksPerFrame, running);
    while (running()) {
        state_.currentTransitionPercentComplete = crossfade_.progress();
        const int due = schedule.stepDueAt(clock_.now());
        const Crossfade::Step step = target == Target::Cue ? crossfade_.step(state_.dmxdata, item.cue->dmxdata, due)
                                                           : crossfade_.fadeOutStep(due);
        if (step == Crossfade::Step::Done) {
            done = true;
            break;
        }
        // stepsDone() may have jumped ahead after a late wake, so the wait aims at the step after
        // the one really sent.
        pacer.waitUntil(schedule.dueTime(crossfade_.stepsDone() + 1), kChecksPerFrame, running);
    }
    // The output frame is this thread's until the crossfade is marked as ended.
    if (isCurrent(generation)) {
        // Reached after a stop in mid-fade too: unless a newer move has taken over, the output
        // frame takes on the full target.
        if (target == Target::Cue)
            state_.dmxdata = item.cue->dmxdata;
        else
            state_.dmxdata.fill(0);
    }
    if (done)
        crossfade_.finish();
    reporter_.report(&PlaybackObserver::hideTransitionProgress);
}
