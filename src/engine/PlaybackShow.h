#pragma once

#include "show/DmxFrame.h"
#include "show/QTXOstrellaCueStack.h"

#include <memory>
#include <vector>

// What a playback thread plays, copied from the show on the main thread when playback or a
// GO starts, so that a thread never reads a cue the main thread is editing.
struct PlaybackCue {
    DmxFrame dmxdata{};
    int numberOfChannels = kDmxChannelCount;
    float transitionDurationOut = 0.0f;

    // Null for no cue. Unset numbers read as 0.
    static std::shared_ptr<const PlaybackCue> of(const QTXOstrellaCue* cue);
};

struct PlaybackItem {
    std::shared_ptr<const PlaybackCue> cue; // missing when the item holds no cue
    float cuePlaybackDuration = 0.0f; // hold time, seconds
    float transitionDurationIn = 0.0f; // fade-in time, seconds

    static PlaybackItem of(const QTXOstrellaCueStackItem& item);
    // With the copy of its cue already made.
    static PlaybackItem of(const QTXOstrellaCueStackItem& item, std::shared_ptr<const PlaybackCue> cue);
};

struct PlaybackStack {
    int index = 0; // in the show's stacks
    std::vector<PlaybackItem> items;
};

// Every stack of the show, in order, empty ones included.
struct PlaybackShow {
    std::vector<PlaybackStack> stacks;

    // A cue that several items hold is copied once.
    static PlaybackShow of(const StackList& stacks);
};
