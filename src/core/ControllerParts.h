#pragma once

#include <functional>

class AudioController;
class CoverFlowCommands;
class CueCommands;
class DMXInput;
class MIDIInputController;
class OstrellaAppDelegate;
class OutputCommands;
class ShowClipboard;
class ShowConfirmations;
class ShowData;
class TrackEditCommands;
class TrackListCommands;
struct ControllerState;
struct OutputState;
struct Screens;

// What the screen folders' assemblies are handed of the application controller: the show, the
// state, the engine's state to read, the commands and components their presenters work with,
// and single operations where a presenter needs no more of a component. The console takes them
// from the controller (of) and hands each assembly this door instead of the controller itself.
struct ControllerParts {
    ShowData& show;
    ControllerState& state;
    // Read only: the commands and operations below change it.
    const OutputState& engineState;
    OutputCommands& output;
    TrackEditCommands& trackEdits;
    TrackListCommands& trackList;
    CueCommands& cueCommands;
    CoverFlowCommands& coverFlow;
    ShowClipboard& clipboard;
    ShowConfirmations& confirmations;
    MIDIInputController& midi;
    DMXInput& input;
    // The screens registered, which the presenters reach each other through.
    const Screens& screens;
    // Null until the audio input has started.
    std::function<AudioController*()> audio;
    // Whether the project has changes not saved yet.
    std::function<bool()> hasUnsavedChanges;
    // Fills the gesture pad with the selected cue.
    std::function<void()> showSelectedCueOnPad;
    // The loop mode (StackLoopMode) the next and running stack playbacks follow.
    std::function<void(int)> setStackLoopMode;
    // The stack (an index of the show's stacks) the stack play list shows.
    std::function<void(int)> setShownStack;
    // A running stack playback takes the stacks' fade and hold times as they are now.
    std::function<void()> stackTimesDidChange;
    // Records the live tracks as a new cue.
    std::function<void()> recordCue;
    // Records the DMX input as a new cue.
    std::function<void()> recordInputCue;
    std::function<void(const Screens&)> registerScreens;

    static ControllerParts of(OstrellaAppDelegate& controller);
};
