#pragma once

// What the stack playback screen reads and sets of the engine's stack playback: whether a stack
// plays, the loop mode (0 to 4, StackLoopMode) the next and running playbacks follow, the
// stack the play list shows, which playback and remote control take the shown items from, and
// the items' fade and hold times, which a running playback takes as they are edited.
class StackPlaybackHost {
public:
    virtual ~StackPlaybackHost() = default;
    virtual bool isPlaying() const = 0;
    virtual int loopMode() const = 0;
    virtual void setLoopMode(int mode) = 0;
    virtual void setShownStack(int index) = 0;
    virtual void stackTimesDidChange() = 0;
};
