#pragma once

// Whether a cue can be recorded from the DMX input now: the Art-Net node and its input are on.
class InputRecording {
public:
    static bool enabled();
};
