#pragma once

#include "show/DmxFrame.h"

#include <atomic>

// The output frame and the flags and counters of the output tick, crossfades and stack
// playback. The main thread and the playback threads share them without locks, so every
// shared field is atomic. `dmxdata` belongs to the output tick while neither a crossfade
// (`inTransitionMode`) nor stack playback (`cuePlaybackEnabled`) runs, and to the thread that
// runs one otherwise.
struct OutputState {
    // Values of `appDataOutputMode` and `outputType`.
    static constexpr int kMixerMode = 0;
    static constexpr int kStacksMode = 1;
    static constexpr int kFromTracks = 0;
    static constexpr int kFromActiveCue = 1;

    DmxFrame dmxdata{};
    // The frame an interrupted crossfade stopped at, and the last mixed frame of every step
    // (before the master level).
    DmxFrame transitionDmxdata{};
    DmxFrame transitionDmxdataCache{};

    std::atomic<bool> outputEnabled{true};
    std::atomic<int> outputType{kFromTracks};
    std::atomic<int> appDataOutputMode{kMixerMode};
    std::atomic<bool> outputChanged{false};
    std::atomic<int> outputChannelCount{0};
    std::atomic<float> mMasterDMXOutputLevel{1.0f};
    std::atomic<float> frameRate{30.0f};

    std::atomic<bool> inTransitionMode{false};
    std::atomic<bool> transitionInterrupted{false};
    std::atomic<float> transitionLength{0.0f};
    std::atomic<int> transitionFrameCount{0};

    std::atomic<bool> cuePlaybackEnabled{false};
    std::atomic<bool> playbackThreadAlive{false};
    std::atomic<bool> playbackInterrupted{false};
    std::atomic<bool> wasPlayingBeforeSleep{false};
    std::atomic<bool> didChangeSelection{false};
    std::atomic<int> selectedStackIndex{0};
    std::atomic<int> selectedCueIndex{0};
    std::atomic<float> curFrame{0.0f};
    std::atomic<float> totalNumberFrames{0.0f};
    std::atomic<float> currentCuePercentComplete{0.0f};
    std::atomic<float> currentTransitionPercentComplete{0.0f};
    std::atomic<float> mscTimedGoLength{0.0f};
    std::atomic<bool> useMSCTimedGoLength{false};

    // What the stack play screen shows, kept here so that the playback thread can read it:
    // its loop mode (0 to 4), whether it shows the playing state, and the index in the show's
    // stacks of the stack its cue list shows.
    std::atomic<int> loopMode{0};
    std::atomic<bool> isPlaying{false};
    std::atomic<int> shownStackIndex{0};
};

// The settings the output paths read on every frame, kept in step with the settings store so
// that a frame reads no store.
struct OutputSettings {
    std::atomic<bool> masterOutputEnabled{true};
    std::atomic<bool> sendFullUniverse{true};
    std::atomic<bool> nodeEnabled{true};
    std::atomic<bool> sACNEnabled{false};
    std::atomic<bool> outputOnStackCueChange{true};
    std::atomic<bool> updateOnStackCueChange{true};
    std::atomic<bool> powerSavingEnabled{true};
};
