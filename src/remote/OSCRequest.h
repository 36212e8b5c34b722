#pragma once

#include <optional>
#include <variant>

// What one OSC message asks of the console, decoded from its address and arguments. Indexes
// count from 0; values are bounded to their ranges.

// /tracks/n/fader: level 0..1.
struct OSCTrackLevel {
    int track;
    float level;

    friend bool operator==(const OSCTrackLevel&, const OSCTrackLevel&) = default;
};

enum class OSCColorEnd { start, end };

// /tracks/n/scolor/r, g, b, /tracks/n/ecolor/r, g, b and /tracks/n/ecolor/rgba: the colour
// components given, each 0..1.
struct OSCTrackColor {
    int track;
    OSCColorEnd end;
    std::optional<float> red;
    std::optional<float> green;
    std::optional<float> blue;

    friend bool operator==(const OSCTrackColor&, const OSCTrackColor&) = default;
};

// /tracks/n/xy: positions 0..1.
struct OSCTrackPosition {
    int track;
    float x;
    std::optional<float> y;

    friend bool operator==(const OSCTrackPosition&, const OSCTrackPosition&) = default;
};

// /tracks/n/bo with a non-zero value.
struct OSCTrackBlackoutToggle {
    int track;

    friend bool operator==(const OSCTrackBlackoutToggle&, const OSCTrackBlackoutToggle&) = default;
};

// /tracks/n/so with a non-zero value.
struct OSCTrackSoloToggle {
    int track;

    friend bool operator==(const OSCTrackSoloToggle&, const OSCTrackSoloToggle&) = default;
};

// /cues/n with a non-zero value.
struct OSCCueToggle {
    int cue;

    friend bool operator==(const OSCCueToggle&, const OSCCueToggle&) = default;
};

// /stacks/n/activate.
struct OSCStackActivation {
    int stack;

    friend bool operator==(const OSCStackActivation&, const OSCStackActivation&) = default;
};

// /stacks/n/playfader: position 0..1.
struct OSCStackPlayFader {
    int stack;
    float position;

    friend bool operator==(const OSCStackPlayFader&, const OSCStackPlayFader&) = default;
};

// /stacks/n/cue/m/go, and /stacks/n/cue/m/go/fadetime with its fade time in seconds (0 or
// more).
struct OSCStackGo {
    int stack;
    int item;
    std::optional<float> fadeTime;

    friend bool operator==(const OSCStackGo&, const OSCStackGo&) = default;
};

// /command/name with a value the command takes: the dispatcher's code.
struct OSCCommand {
    int code;

    friend bool operator==(const OSCCommand&, const OSCCommand&) = default;
};

// /command/masterlevel: level 0..1.
struct OSCMasterLevel {
    float level;

    friend bool operator==(const OSCMasterLevel&, const OSCMasterLevel&) = default;
};

// /command/cuescrub: position 0..1.
struct OSCCueScrub {
    float position;

    friend bool operator==(const OSCCueScrub&, const OSCCueScrub&) = default;
};

using OSCRequest
    = std::variant<OSCTrackLevel, OSCTrackColor, OSCTrackPosition, OSCTrackBlackoutToggle, OSCTrackSoloToggle,
        OSCCueToggle, OSCStackActivation, OSCStackPlayFader, OSCStackGo, OSCCommand, OSCMasterLevel, OSCCueScrub>;
