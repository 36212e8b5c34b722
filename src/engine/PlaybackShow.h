#pragma once

#include "core/DmxFrame.h"

#include <memory>
#include <vector>

// What a playback thread plays, copied from the show on the main thread when playback or a
// GO starts, so that a thread never reads a cue the main thread is editing.
struct PlaybackCue {
    DmxFrame dmxdata{};
    int numberOfChannels = kDmxChannelCount;
    float transitionDurationOut = 0.0f;
};

struct PlaybackItem {
    std::shared_ptr<const PlaybackCue> cue;  // missing when the item holds no cue
    float cuePlaybackDuration = 0.0f;        // hold time, seconds
    float transitionDurationIn = 0.0f;       // fade-in time, seconds
};

struct PlaybackStack {
    int index = 0;  // in the show's stacks
    std::vector<PlaybackItem> items;
};

// Every stack of the show, in order, empty ones included.
struct PlaybackShow {
    std::vector<PlaybackStack> stacks;
};
