#pragma once

#include "platform/foundation/LifetimeGuard.h"
#include "platform/midi/MIDIAccessoryClient.h"
#include "platform/midi/QNMIDIReceiver.h"

#include <QByteArray>

#include <functional>

// Where MIDI input enters the console. Packet lists from sources are split into messages on
// the receive thread and each message is handed to the main thread without waiting; the
// accessory's messages arrive whole on the main thread. Either way the handler sees one
// message at a time on the main thread. Messages still queued when the receiver goes away
// are dropped.
class MIDIInputReceiver final : public QNMIDIReceiver, public MIDIAccessoryDelegate {
public:
    using MessageHandler = std::function<void(const QByteArray& message)>;

    explicit MIDIInputReceiver(MessageHandler handler);

    void processMIDIPacketList(const MIDIPacketList& packets, QNMIDIEndpoint& sender) override;
    void midiInput(const QByteArray& message) override;

private:
    const MessageHandler handler_;
    LifetimeGuard lifetime_;
};
