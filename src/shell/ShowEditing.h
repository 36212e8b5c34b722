#pragma once

#include "core/ControllerParts.h"

#include <functional>

struct ControllerState;
class OutputCommands;
class ShowData;
class TrackListCommands;
struct Screens;

// The components that adding tracks, groups and cues from the window's menus works with.
struct ShowEditing {
    ShowData& show;
    ControllerState& state;
    OutputCommands& output;
    TrackListCommands& trackList;
    // The mixer, through the screens registered.
    const Screens& screens;
    // Records the live tracks as a new cue.
    std::function<void()> recordCue;

    static ShowEditing of(const ControllerParts& parts)
    {
        return {parts.show, parts.state, parts.output, parts.trackList, parts.screens, parts.recordCue};
    }
};
