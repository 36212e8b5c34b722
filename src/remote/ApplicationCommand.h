#pragma once

// The codes of the console commands that the dispatcher (doMIDIaction) performs. MIDI maps,
// OSC, Show Control FIRE and the media keys all name a command by its code.
class ApplicationCommand {
public:
    static constexpr int kControlsMode = 0;
    static constexpr int kStacksMode = 1;
    static constexpr int kCoverFlowMode = 2;
    static constexpr int kPlayModeToggle = 3;
    static constexpr int kPlayCueOnce = 4;
    static constexpr int kPlayLoop = 5;
    static constexpr int kPlayLoopMultiStack = 6;
    static constexpr int kPlayMultiStack = 7;
    static constexpr int kPlayAllOnce = 8;
    static constexpr int kShuffleStack = 9;
    static constexpr int kMasterBlackout = 10;
    static constexpr int kEnableAllTracks = 11;
    static constexpr int kDisableAllTracks = 12;
    static constexpr int kLastEditableCue = 13;
    // Value commands: the MIDI input path moves them itself by the message's value.
    static constexpr int kMixerViewScroll = 14;
    static constexpr int kCuesViewScroll = 15;
    static constexpr int kCueSelectionScrub = 16;
    static constexpr int kToggleMIDILearn = 30;
    static constexpr int kPlaybackToggle = 40;
    static constexpr int kPlay = 41;
    static constexpr int kStop = 42;
    static constexpr int kNext = 43;
    static constexpr int kPrevious = 44;
    static constexpr int kGoToStart = 45;
    static constexpr int kFirstCue = 46;
    static constexpr int kNextStack = 47;
    static constexpr int kPreviousStack = 48;
    static constexpr int kMasterLevelFader = 60;
};
