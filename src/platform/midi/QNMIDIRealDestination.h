#pragma once

#include "platform/midi/QNMIDIEndpoint.h"

// A MIDI destination of the system. The console lists destinations but sends nothing, so a
// destination never opens a port.
class QNMIDIRealDestination final : public QNMIDIEndpoint {
public:
    static constexpr MIDIDriver::Direction kDirection = MIDIDriver::Direction::Destination;

    using QNMIDIEndpoint::QNMIDIEndpoint;
};
