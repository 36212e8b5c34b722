#pragma once

#include <functional>

// MIDI becoming connected or disconnected, for the screens whose MIDI controls follow it.
class MIDIConnectionWatch {
public:
    // Calls `connected` and `disconnected` as MIDI comes and goes; the observers belong to
    // `owner`, which removes them with its others or with stop().
    static void start(const void* owner, std::function<void()> connected, std::function<void()> disconnected);
    static void stop(const void* owner);
};
