#pragma once

#include "cues/StackPlaybackHost.h"

#include <functional>

struct OutputState;

// The stack playback screen's host over the engine's output state, which the playback thread
// reads, and the operation that sets its loop mode.
class EngineStackPlayback : public StackPlaybackHost {
public:
    EngineStackPlayback(const OutputState& state, std::function<void(int)> setLoopMode);

    bool isPlaying() const override;
    int loopMode() const override;
    void setLoopMode(int mode) override;

private:
    const OutputState& state_;
    std::function<void(int)> setLoopMode_;
};
