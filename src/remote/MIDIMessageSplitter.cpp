/*
 * Cuts a packet list into messages by collecting bytes in one buffer and handing them on when the
 * next status byte arrives or the list ends.
 */
#include "remote/MIDIMessageSplitter.h"

#include "remote/MIDIMessage.h"

#include <array>

void MIDIMessageSplitter::split(const MIDIPacketList& packets, const MessageHandler& handleMessage)
{
    std::array<char, kBufferSize> buffer;
    int fill = 0;
    for (const MIDIPacket& packet : packets) {
        for (const char byte : packet.data) {
            const quint8 value = quint8(byte);
            if (value >= MIDIMessage::kFirstRealTime)
                continue;
            // 0xF7 counts as a status byte too: F0 01 F7 gives F0 01, then F7 alone.
            if (fill > 0 && (value & 0x80)) {
                handleMessage(QByteArray(buffer.data(), fill));
                fill = 0;
            }
            if (fill < kBufferSize)
                buffer[size_t(fill++)] = byte;
        }
    }
    if (fill > 0)
        handleMessage(QByteArray(buffer.data(), fill));
}
