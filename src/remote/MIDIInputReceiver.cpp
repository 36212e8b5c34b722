/*
 * Brings source packets and accessory messages to one handler.
 */
#include "remote/MIDIInputReceiver.h"

#include "remote/MIDIMessageSplitter.h"

MIDIInputReceiver::MIDIInputReceiver(MessageHandler handler)
    : handler_(std::move(handler))
{
}

void MIDIInputReceiver::processMIDIPacketList(const MIDIPacketList& packets, QNMIDIEndpoint&)
{
    // The queued call keeps its own copy of message, since it runs after split's callback has
    // returned.
    MIDIMessageSplitter::split(packets,
        [this](const QByteArray& message) { lifetime_.performOnMainThread([this, message] { handler_(message); }); });
}

void MIDIInputReceiver::midiInput(const QByteArray& message)
{
    handler_(message);
}
