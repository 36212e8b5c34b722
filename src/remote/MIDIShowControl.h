#pragma once

#include "remote/MIDIShowControlMessage.h"
#include "remote/RemoteScreens.h"

#include <QString>

#include <functional>

class OutputEngine;
class RemoteControlOwner;
class RemoteStackControl;
class ShowData;

// Carries out MIDI Show Control commands addressed to the console: GO, TIMED_GO and LOAD
// move to a cue of a stack, STOP, RESUME, RESET and GO_OFF drive stack playback, FIRE
// performs a console command, ALL_OFF and RESTORE switch the master output. Commands that
// play stacks act in stacks mode only; every action waits for "MIDIMSCInputEnabled". Main
// thread.
class MIDIShowControl {
public:
    // What the MIDI status label is to show.
    using StatusHandler = std::function<void(const QString& text)>;

    MIDIShowControl(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, RemoteStackControl& stacks,
        StatusHandler showStatus, const RemoteScreens& screens);

    // A System message as it arrived.
    void read(const QByteArray& message);

private:
    // Whether the command may act in the current output mode.
    static bool playsStacks(const MIDIShowControlMessage& command);
    void perform(const MIDIShowControlMessage& command);
    void go(const MIDIShowControlMessage& command, bool timed);
    void load(const MIDIShowControlMessage& command);
    void resume();
    void stop();
    void reset();
    void goOff();
    void switchOutput(bool enabled);
    // Selects the target's stack and cue; whether the selection changed.
    bool select(const MIDIShowControlMessage::Target& target);
    bool targetsAStack(const MIDIShowControlMessage::Target& target) const;

    ShowData& show_;
    OutputEngine& engine_;
    RemoteControlOwner& owner_;
    RemoteStackControl& stacks_;
    StatusHandler showStatus_;
    ScreenLink<StatusScreen> status_;
};
