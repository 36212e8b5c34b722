#include "cues/EngineStackPlayback.h"

#include "engine/OutputState.h"

EngineStackPlayback::EngineStackPlayback(const OutputState& state, std::function<void(int)> setLoopMode)
    : state_(state)
    , setLoopMode_(std::move(setLoopMode))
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
