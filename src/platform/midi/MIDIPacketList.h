#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// One packet as a MIDI driver delivers it: a time stamp and the bytes received at that time.
// A packet may hold several messages, or part of one that continues in the next packet.
struct MIDIPacket {
    quint64 timeStamp = 0;
    QByteArray data;
};

// The packets of one delivery, in arrival order.
using MIDIPacketList = std::vector<MIDIPacket>;
