#pragma once

#include "core/ShowSelection.h"
#include "net/SenderConnectionState.h"
#include "show/DMXChannelList.h"
#include "show/DmxFrame.h"

#include <QString>

// The application controller's own state of the DMX input, the network connection, the
// application's life, remote control and the operator's selection, at its values when the
// controller has been created.
struct ControllerState : SenderConnectionState {
    ShowSelection selection;

    // The input frame and the channel list of the DMX input monitor.
    DmxFrame dmxInputData{};
    std::shared_ptr<DMXChannelList> inputChannels = KVDMXChannel::universe();
    // Channels in a universe.
    int mNumberOfChannels = kDmxChannelCount;

    // The application's idle timer (screen dimming) is off.
    bool idleTimerDisabled = false;

    // The cover flow fills the screen.
    bool inCoverFlowMode = false;

    // Where an opened fixture file goes: 0 into the shown track, 1 as a new group.
    int addFixtureMode = 0;

    bool midiShowControlEnabled = false;
    QString currentMIDIMapFilePath;
};
