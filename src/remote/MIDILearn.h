#pragma once

#include "remote/MIDILearnPanel.h"
#include "remote/RemoteScreens.h"

#include <QString>

#include <memory>
#include <optional>

class MIDIMapStore;
class MIDIMessage;
class OutputEngine;
class ShowData;

// MIDI learn: the learn mode of the main window, the learn panel waiting for a message, the
// choice of the map entry a learned message goes to, and the text of what a control has
// learned. Main thread.
class MIDILearn {
public:
    // The learn state of the application controller. The learn pop-ups set the waiting
    // flags, the control object and the panel when they open one.
    struct State {
        bool inMIDILearnMode = false;
        // A panel for a control of the mixer, the track detail, a cue button or a stack waits.
        bool inMIDILearnControlsMode = false;
        // A panel opened from a cue detail or a MIDI settings screen waits.
        bool inMIDILearnGlobalsMode = false;
        // The track or cue of a pop-over panel; its assignments store nothing without it.
        std::weak_ptr<Archivable> controlObjectInMIDILearn;
        std::shared_ptr<MIDILearnPanel> inputControlHUIViewController;
    };

    MIDILearn(ShowData& show, OutputEngine& engine, const MIDIMapStore& store, const RemoteScreens& screens);

    State& state() { return state_; }
    const State& state() const { return state_; }

    // Nothing happens in a show without tracks and cues: there is nothing to learn.
    void enterMIDILearnMode();
    // An open learn panel stays open.
    void endMIDILearnMode();
    // Offers a channel-voice message to the waiting panel. Whether a panel took it (its
    // control then holds the message when it can take one).
    bool takeMessage(const MIDIMessage& message, const QString& text, bool channelDependent);
    // The text of the message the open panel's control has learned, or "- - -".
    QString midiLearnMessageDescription(bool channelDependent) const;
    // The text of the message that triggers the cue, empty when it has none.
    QString cueTriggerDescription(const CuePtr& cue, bool channelDependent) const;
    // The MIDI device went away: learning stops and the panel closes.
    void midiDeviceLost();

private:
    void assign(const MIDIMessage& message, const MIDILearnPanel& panel, bool controlsLearn, bool channelDependent);
    bool hasControlObject() const { return !state_.controlObjectInMIDILearn.expired(); }
    void setLearnModeOnScreens(bool learning);
    std::optional<int> trackIndex(const TrackPtr& track) const;
    std::optional<int> cueIndex(const CuePtr& cue) const;
    std::optional<int> stackIndex(const StackPtr& stack) const;

    ShowData& show_;
    OutputEngine& engine_;
    const MIDIMapStore& store_;
    ScreenLink<MainWindowScreen> mainWindow_;
    ScreenLink<TrackDetailScreen> trackDetail_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<CuePagesScreen> cuePages_;
    State state_;
};
