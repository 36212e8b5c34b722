#pragma once

#include "platform/midi/MIDIPacketList.h"

#include <QByteArray>

#include <functional>

// Splits the packets of one list into single messages. Real-time bytes (0xF8 and above) are
// dropped wherever they stand; every other status byte ends the message before it. A
// message may run on from one packet into the next of the same list, not into the next
// list. Running status is not expanded: data bytes before any status byte form a message of
// their own. A message longer than the buffer keeps its first bufferSize bytes.
class MIDIMessageSplitter {
public:
    static constexpr int kBufferSize = 256;
    using MessageHandler = std::function<void(const QByteArray& message)>;

    static void split(const MIDIPacketList& packets, const MessageHandler& handleMessage);
};
