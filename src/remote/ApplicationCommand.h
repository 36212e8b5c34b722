#pragma once

// The codes of the console commands that the dispatcher (doMIDIaction) performs. MIDI maps,
// OSC, Show Control FIRE and the media keys all name a command by its code.
class ApplicationCommand {
public:
    static constexpr int controlsMode = 0;
    static constexpr int stacksMode = 1;
    static constexpr int coverFlowMode = 2;
    static constexpr int playModeToggle = 3;
    static constexpr int playCueOnce = 4;
    static constexpr int playLoop = 5;
    static constexpr int playLoopMultiStack = 6;
    static constexpr int playMultiStack = 7;
    static constexpr int playAllOnce = 8;
    static constexpr int shuffleStack = 9;
    static constexpr int masterBlackout = 10;
    static constexpr int enableAllTracks = 11;
    static constexpr int disableAllTracks = 12;
    static constexpr int lastEditableCue = 13;
    // Value commands: the MIDI input path moves them itself by the message's value.
    static constexpr int mixerViewScroll = 14;
    static constexpr int cuesViewScroll = 15;
    static constexpr int cueSelectionScrub = 16;
    static constexpr int toggleMIDILearn = 30;
    static constexpr int playbackToggle = 40;
    static constexpr int play = 41;
    static constexpr int stop = 42;
    static constexpr int next = 43;
    static constexpr int previous = 44;
    static constexpr int goToStart = 45;
    static constexpr int firstCue = 46;
    static constexpr int nextStack = 47;
    static constexpr int previousStack = 48;
    static constexpr int masterLevelFader = 60;
};
