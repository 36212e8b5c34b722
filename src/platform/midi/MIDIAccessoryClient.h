#pragma once

#include "platform/foundation/Topic.h"

#include <QByteArray>
#include <QString>

#include <atomic>

// Takes the complete messages of the MIDI accessory.
class MIDIAccessoryDelegate {
public:
    // On the main thread, once per complete message (System Exclusive with its closing 0xF7).
    virtual void midiInput(const QByteArray& message) = 0;

protected:
    ~MIDIAccessoryDelegate() = default;
};

// The client of the MIDI accessory, a hardware MIDI interface attached to the machine. It
// reports no hardware until one is attached. Whatever drives the hardware reports through
// the hardware-side calls, from any thread; the client hands messages to its delegate and
// posts its connect and disconnect notifications on the main thread.
class MIDIAccessoryClient {
public:
    static constexpr Topic<NoPayload> didConnectNotification{"MIDIAccessoryDidConnect"};
    static constexpr Topic<NoPayload> didDisconnectNotification{"MIDIAccessoryDidDisconnect"};

    static MIDIAccessoryClient& sharedController();

    // The delegate is not owned; shutdown() before it goes away.
    void start(MIDIAccessoryDelegate* delegate);
    void shutdown();
    bool isHardwareConnected() const { return hardwareConnected_; }

    // The hardware side.
    void hardwareAttached();
    void hardwareDetached();
    void hardwareReceived(const QByteArray& message);

private:
    MIDIAccessoryClient() = default;
    void setHardwareConnected(bool connected);

    std::atomic<bool> hardwareConnected_ = false;
    // Main thread only.
    MIDIAccessoryDelegate* delegate_ = nullptr;
};
