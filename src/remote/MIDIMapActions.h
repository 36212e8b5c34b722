#pragma once

#include "remote/RemoteCueControl.h"
#include "remote/RemoteTrackControl.h"

class MIDIMapStore;
class MIDIMessage;
class OutputEngine;
class RemoteControlOwner;
class RemoteStackControl;
class ShowData;

// What a received message does through the learned maps, in their order: cue buttons (mixer
// mode), stack activation and play faders (stacks mode), global commands, track faders
// (mixer mode). Main thread.
class MIDIMapActions {
public:
    enum class Outcome {
        // The status label shows the message.
        ShowMessage,
        // A stack was activated or a play fader moved: the status label stays as it is.
        KeepStatus,
    };

    MIDIMapActions(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, RemoteStackControl& stacks,
        const MIDIMapStore& store, const RemoteScreens& screens);

    Outcome dispatch(const MIDIMessage& message, bool channelDependent, bool inMIDILearnMode);

private:
    bool isMixerMode() const;
    bool coverFlowShown() const;
    void globalCommand(int code, bool acts, const MIDIMessage& message, bool inMIDILearnMode);
    void scrollMixer(float position);
    void scrollCuePages(float position);
    void setMasterLevel(float level);
    bool tracksFollowFaders() const;
    void moveTrackControl(const TrackPtr& track, const QString& controlKey, float position);
    void moveColorComponent(const TrackPtr& track, const QString& controlKey, float position);

    ShowData& show_;
    OutputEngine& engine_;
    RemoteControlOwner& owner_;
    RemoteStackControl& stacks_;
    const MIDIMapStore& store_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<CuePagesScreen> cuePages_;
    ScreenLink<CoverFlowScreen> coverFlow_;
    ScreenLink<MainWindowScreen> mainWindow_;
    RemoteCueControl cues_;
    RemoteTrackControl tracks_;
};
