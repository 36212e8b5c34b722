#include "cues/EngineStackPlayback.h"

#include "engine/OutputState.h"

EngineStackPlayback::EngineStackPlayback(OutputState& state)
    : state_(state)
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
    state_.loopMode = mode;
}
