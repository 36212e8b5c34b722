#include "remote/MIDIInputReceiver.h"

#include "platform/foundation/MainThread.h"
#include "remote/MIDIMessageSplitter.h"

MIDIInputReceiver::MIDIInputReceiver(MessageHandler handler)
    : handler_(std::make_shared<MessageHandler>(std::move(handler)))
{
}

void MIDIInputReceiver::processMIDIPacketList(const MIDIPacketList& packets, QNMIDIEndpoint&)
{
    const std::weak_ptr<MessageHandler> handler = handler_;
    MIDIMessageSplitter::split(packets, [&handler](const QByteArray& message) {
        MainThread::perform(
            [handler, message] {
                if (const auto current = handler.lock())
                    (*current)(message);
            },
            false);
    });
}

void MIDIInputReceiver::midiInput(const QByteArray& message)
{
    (*handler_)(message);
}
