#pragma once

#include "core/ControllerParts.h"

#include <functional>

struct ControllerState;
class OutputController;
class ShowData;
class TrackListCommands;
struct Screens;

// The components that adding tracks, groups and cues from the window's menus works with.
struct ShowEditing {
    ShowData& show;
    ControllerState& state;
    OutputController& output;
    TrackListCommands& trackList;
    // The mixer, through the screens registered.
    const Screens& screens;
    // Records the live tracks as a new cue.
    std::function<void()> recordCue;

    static ShowEditing of(const ControllerParts& controller)
    {
        return {controller.show, controller.state, controller.output, controller.trackList, controller.screens,
            controller.recordCue};
    }
};
