#pragma once

#include "cues/StackPlaybackHost.h"

#include <functional>

struct OutputState;

// The stack playback screen's host over the engine's output state, which the playback thread
// reads, and the operations that set its loop mode and its shown stack and hand a running
// playback the edited times.
class EngineStackPlayback : public StackPlaybackHost {
public:
    EngineStackPlayback(const OutputState& state, std::function<void(int)> setLoopMode,
        std::function<void(int)> setShownStack, std::function<void()> stackTimesDidChange = {});

    bool isPlaying() const override;
    int loopMode() const override;
    void setLoopMode(int mode) override;
    void setShownStack(int index) override;
    void stackTimesDidChange() override;

private:
    const OutputState& state_;
    std::function<void(int)> setLoopMode_;
    std::function<void(int)> setShownStack_;
    std::function<void()> stackTimesDidChange_;
};
