#include "engine/OutputEngine.h"

#include "engine/DmxFrameMath.h"
#include "platform/foundation/Timer.h"

#include <cmath>

OutputEngine::OutputEngine(Clock& clock)
    : clock_(clock)
{
}

OutputEngine::~OutputEngine()
{
    endCrossfadeTimer();
    player_.stop();
}

bool OutputEngine::setMasterDMXOutputLevel(float level)
{
    if (std::isnan(level))
        return false;
    state_.mMasterDMXOutputLevel = DmxFrameMath::bounded(level, 0.0f, 1.0f, 1.0f);
    return true;
}

bool OutputEngine::stopCrossfade()
{
    if (!state_.inTransitionMode)
        return false;
    endCrossfadeTimer();
    state_.inTransitionMode = false;
    state_.transitionInterrupted = false;
    go_.waitUntilEnded();
    return true;
}

void OutputEngine::endCrossfadeTimer()
{
    if (transitionTimer_)
        transitionTimer_->invalidate();
    transitionTimer_.reset();
}

void OutputEngine::startCrossfade(const DmxFrame& from, const DmxFrame& to, float seconds, std::function<void()> afterStep)
{
    if (crossfade_.interrupt())
        endCrossfadeTimer();
    crossfadeFrom_ = from;
    crossfadeTo_ = to;
    afterCrossfadeStep_ = std::move(afterStep);
    crossfade_.begin(seconds);
    // A crossfade without steps ends at its first tick.
    const int steps = crossfade_.stepCount();
    const double interval = steps > 0 ? double(seconds) / steps : 0.0;
    transitionTimer_ = Timer::scheduledTimer(interval, true, [this] { crossfadeTimerStep(); }, Timer::Precision::Precise);
}

bool OutputEngine::crossfadeTimerStep()
{
    if (!state_.inTransitionMode)
        return false;
    if (crossfade_.step(crossfadeFrom_, crossfadeTo_) == Crossfade::Step::Done) {
        crossfade_.finish();
        endCrossfadeTimer();
        return false;
    }
    if (afterCrossfadeStep_)
        afterCrossfadeStep_();
    return true;
}

bool OutputEngine::startStackPlayback(PlaybackShow show)
{
    if (state_.inTransitionMode) {
        state_.inTransitionMode = false;
        go_.waitUntilEnded();
        state_.dmxdata = state_.transitionDmxdataCache;
    }
    return player_.start(std::move(show));
}

void OutputEngine::stopStackPlayback()
{
    player_.stop();
}

void OutputEngine::stopGo()
{
    state_.inTransitionMode = false;
    go_.waitUntilEnded();
    DmxFrame sent;
    if (senders_.lastSentFrame(sent))
        state_.dmxdata = sent;
}
