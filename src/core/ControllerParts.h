#pragma once

#include <functional>

class AudioController;
class CoverFlowCommands;
class CueCommands;
class DMXInput;
class GestureCommands;
class MIDIInputController;
class OstrellaAppDelegate;
class OutputController;
class ProjectStore;
class ShowClipboard;
class ShowConfirmations;
class ShowData;
class TrackListCommands;
struct ControllerState;
struct OutputState;
struct Screens;

// What the screen folders' assemblies are handed of the application controller: the show, the
// state and the components their presenters work with, and no more. The console takes them
// from the controller (of) and hands each assembly this door instead of the controller itself.
struct ControllerParts {
    ShowData& show;
    ControllerState& state;
    OutputState& engineState;
    OutputController& output;
    TrackListCommands& trackList;
    CueCommands& cueCommands;
    CoverFlowCommands& coverFlow;
    GestureCommands& gestures;
    ShowClipboard& clipboard;
    ShowConfirmations& confirmations;
    MIDIInputController& midi;
    ProjectStore& projects;
    DMXInput& input;
    // The screens registered, which the presenters reach each other through.
    const Screens& screens;
    // Null until the audio input has started.
    std::function<AudioController*()> audio;
    // Records the live tracks as a new cue.
    std::function<void()> recordCue;
    // Records the DMX input as a new cue.
    std::function<void()> recordInputCue;
    std::function<void(const Screens&)> registerScreens;

    static ControllerParts of(OstrellaAppDelegate& controller);
};
