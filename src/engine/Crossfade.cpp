/*
 * Counts the steps of a fade, mixes the frame for each and sends it. A driver calls begin(), then
 * step() or fadeOutStep() with the step due until it returns Done, then finish(). The steps done,
 * the mixed frames and the interruption flag live in the shared OutputState, where a later fade
 * can pick up the last mix.
 */
#include "engine/Crossfade.h"

#include "engine/DmxFrameMath.h"
#include "engine/FrameOutput.h"
#include "engine/OutputState.h"

#include <algorithm>

Crossfade::Crossfade(OutputState& state, FrameOutput& output)
    : state_(state)
    , output_(output)
{
}

void Crossfade::begin(float seconds)
{
    state_.transitionFrameCount = 0;
    state_.transitionLength = seconds;
    stepCount_ = DmxFrameMath::crossfadeStepCount(seconds, state_.frameRate);
    state_.inTransitionMode = true;
}

void Crossfade::continueFromLastMix()
{
    state_.transitionInterrupted = true;
    // Copied out of the cache because later steps hand that cache to mix() again, while their
    // starting frame has to stay fixed.
    state_.transitionDmxdata = state_.transitionDmxdataCache;
}

void Crossfade::finish()
{
    state_.transitionLength = 0.0f;
    stepCount_ = 0;
    state_.transitionFrameCount = 0;
    state_.inTransitionMode = false;
    state_.transitionInterrupted = false;
}

Clock::TimePoint Crossfade::firstStepTime(Clock::TimePoint earliest)
{
    return output_.beginFade(earliest);
}

int Crossfade::stepCount() const
{
    return stepCount_;
}

int Crossfade::stepsDone() const
{
    return state_.transitionFrameCount;
}

float Crossfade::progress() const
{
    const int steps = stepCount();
    return steps > 0 ? DmxFrameMath::crossfadeFraction(state_.transitionFrameCount, steps) : 0.0f;
}

bool Crossfade::advance(int dueStep, float& fraction)
{
    const int steps = stepCount();
    const int next = state_.transitionFrameCount + 1;
    if (next > steps)
        return false;
    // After 2 of 10 steps, a due step of 5 is taken at once, and a due step of 1 still moves on to
    // 3. The check above also keeps the clamp's lower bound from passing its upper one.
    const int step = std::clamp(dueStep, next, steps);
    state_.transitionFrameCount = step;
    fraction = DmxFrameMath::crossfadeFraction(step, steps);
    return true;
}

Crossfade::Step Crossfade::step(const DmxFrame& from, const DmxFrame& to, int dueStep)
{
    float fraction = 0.0f;
    if (!advance(dueStep, fraction))
        return Step::Done;
    // After an interruption transitionDmxdata is the starting frame, so the mix goes to a buffer
    // of its own; writing it back would make each step start from the last one.
    if (state_.transitionInterrupted)
        mixAndSend(state_.transitionDmxdata, to, fraction, interruptedMix_);
    else
        mixAndSend(from, to, fraction, state_.transitionDmxdata);
    return Step::Sent;
}

Crossfade::Step Crossfade::fadeOutStep(int dueStep)
{
    float fraction = 0.0f;
    if (!advance(dueStep, fraction))
        return Step::Done;
    if (state_.transitionInterrupted)
        sendZeroFrame();
    else
        mixAndSend(state_.dmxdata, kBlack, fraction, state_.transitionDmxdata);
    return Step::Sent;
}

void Crossfade::mixAndSend(const DmxFrame& start, const DmxFrame& target, float fraction, DmxFrame& mixed)
{
    DmxFrameMath::mix(start, target, fraction, mixed, state_.transitionDmxdataCache);
    output_.sendFullFrame(mixed, sentStepKind());
}

void Crossfade::sendZeroFrame()
{
    state_.dmxdata.fill(0);
    state_.outputChannelCount = kDmxChannelCount;
    output_.sendFullFrame(state_.dmxdata, sentStepKind());
}

OutputSenders::FrameKind Crossfade::sentStepKind() const
{
    // advance() has already counted this step, so equal numbers mean the last one.
    return stepsDone() < stepCount() ? OutputSenders::FrameKind::FadeStepWithMoreToCome
                                     : OutputSenders::FrameKind::LastFadeStep;
}
