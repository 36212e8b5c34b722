#pragma once

#include "platform/midi/MIDIPacketList.h"

class QNMIDIEndpoint;

// An object that takes the packet lists of the endpoints it is attached to. Called on the
// driver's receive thread: it must not block, and the list is only valid during the call.
class QNMIDIReceiver {
public:
    virtual void processMIDIPacketList(const MIDIPacketList& packets, QNMIDIEndpoint& sender) = 0;

protected:
    ~QNMIDIReceiver() = default;
};
