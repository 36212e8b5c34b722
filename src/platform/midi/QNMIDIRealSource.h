#pragma once

#include "platform/midi/QNMIDIEndpoint.h"

// A MIDI source of the system. Its input port is open exactly while it has receivers and
// exists; every packet list it receives goes to each receiver on the receive thread.
class QNMIDIRealSource final : public QNMIDIEndpoint {
public:
    static constexpr MIDIDriver::Direction kDirection = MIDIDriver::Direction::Source;

    using QNMIDIEndpoint::QNMIDIEndpoint;
    ~QNMIDIRealSource() override;

    bool ioIsRunning() const override { return midiPortRef_ != 0; }
    MIDIDriver::InputPort midiPortRef() const { return midiPortRef_; }

private:
    void startIO() override;
    void stopIO() override;

    MIDIDriver::InputPort midiPortRef_ = 0;
};
