#pragma once

#include "cues/StackPlaybackHost.h"

struct OutputState;

// The stack playback screen's host over the engine's output state, which the playback thread
// reads.
class EngineStackPlayback : public StackPlaybackHost {
public:
    explicit EngineStackPlayback(OutputState& state);

    bool isPlaying() const override;
    int loopMode() const override;
    void setLoopMode(int mode) override;

private:
    OutputState& state_;
};
