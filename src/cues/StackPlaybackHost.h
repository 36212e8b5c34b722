#pragma once

// What the stack playback screen reads and sets of the engine's stack playback: whether a stack
// plays and the loop mode (0 to 4, StackLoopMode) the next and running playbacks follow.
class StackPlaybackHost {
public:
    virtual ~StackPlaybackHost() = default;
    virtual bool isPlaying() const = 0;
    virtual int loopMode() const = 0;
    virtual void setLoopMode(int mode) = 0;
};
