#include "cues/EngineStackPlayback.h"

#include "engine/OutputState.h"

EngineStackPlayback::EngineStackPlayback(
    const OutputState& state, std::function<void(int)> setLoopMode, std::function<void(int)> setShownStack)
    : state_(state)
    , setLoopMode_(std::move(setLoopMode))
    , setShownStack_(std::move(setShownStack))
{
}

bool EngineStackPlayback::isPlaying() const
{
    return state_.isPlaying;
}

int EngineStackPlayback::loopMode() const
{
    return state_.loopMode;
}

void EngineStackPlayback::setLoopMode(int mode)
{
    setLoopMode_(mode);
}

void EngineStackPlayback::setShownStack(int index)
{
    setShownStack_(index);
}
