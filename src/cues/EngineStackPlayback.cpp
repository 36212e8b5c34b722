/*
 * Passes the playback screen's questions and commands to the engine: the getters read the
 * referenced output state at the moment of the call, and the setters go through the functions
 * given at construction. The state is held by reference, so it must outlive this object.
 */
#include "cues/EngineStackPlayback.h"

#include "engine/OutputState.h"

EngineStackPlayback::EngineStackPlayback(const OutputState& state, std::function<void(int)> setLoopMode,
    std::function<void(int)> setShownStack, std::function<void()> stackTimesDidChange)
    : state_(state)
    , setLoopMode_(std::move(setLoopMode))
    , setShownStack_(std::move(setShownStack))
    , stackTimesDidChange_(std::move(stackTimesDidChange))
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

void EngineStackPlayback::stackTimesDidChange()
{
    // This function is optional and defaults to an empty one, which would throw when called.
    if (stackTimesDidChange_)
        stackTimesDidChange_();
}
