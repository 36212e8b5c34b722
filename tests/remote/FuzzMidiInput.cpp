#include "remote/MIDIMessage.h"
#include "remote/MIDIMessageSplitter.h"
#include "remote/MIDIMessageText.h"
#include "remote/MIDIShowControlMessage.h"

#include <cstddef>
#include <cstdint>

// The first byte cuts the input into packets; every message that comes out is read as a
// Show Control command and described, as the input path would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t packetLength = data[0] % 16 + 1;
    MIDIPacketList packets;
    for (size_t offset = 1; offset < size; offset += packetLength) {
        const size_t length = std::min(packetLength, size - offset);
        packets.push_back({0, QByteArray(reinterpret_cast<const char*>(data + offset), qsizetype(length))});
    }
    MIDIMessageSplitter::split(packets, [](const QByteArray& bytes) {
        const MIDIMessage message(bytes);
        if (const auto command = MIDIShowControlMessage::parse(bytes)) {
            (void)command->statusText();
            (void)command->target();
            (void)command->timedGoLength();
        }
        (void)MIDIMessageText::liveDescription(bytes, true);
        (void)MIDIMessageText::savedDescription(message.learnedRecord(), false);
    });
    // Whole messages as the accessory delivers them, longer than the split buffer.
    (void)MIDIShowControlMessage::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
