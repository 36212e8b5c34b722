#pragma once

#include "platform/midi/MIDIDriver.h"
#include "platform/midi/MIDISetupChangeAnnouncer.h"

#include <map>
#include <mutex>

// A MIDI system inside the process: endpoints are added, changed and removed by calls, and
// packets are fed into a source by receive(), from which they take the same path as packets
// from a device. Changes are announced on the main thread, queued, like a driver's. The shared
// instance is listed by the shared MIDI manager; tests may also make their own. Thread safe.
class InProcessMIDIDriver final : public MIDIDriver {
public:
    static InProcessMIDIDriver& shared();

    InProcessMIDIDriver();
    ~InProcessMIDIDriver() override;

    std::vector<Endpoint> endpoints(Direction direction) const override;
    std::optional<MIDIEndpointInfo> info(Endpoint endpoint) const override;
    InputPort openInput(Endpoint source, PacketListHandler handler) override;
    void closeInput(InputPort port) override;
    void setSetupChangeHandler(std::function<void()> handler) override;

    // A unique ID of 0 gives the endpoint one of its own.
    Endpoint addEndpoint(Direction direction, const MIDIEndpointInfo& info);
    Endpoint addSource(const QString& name, const QString& deviceName = {});
    void removeEndpoint(Endpoint endpoint);
    void changeEndpoint(Endpoint endpoint, const MIDIEndpointInfo& info);
    // Delivers the packets to every input port open on the source, on the calling thread.
    void receive(Endpoint source, const MIDIPacketList& packets);
    // Input ports open now, on any source.
    int openInputCount() const;

private:
    struct EndpointEntry {
        Direction direction;
        MIDIEndpointInfo info;
    };
    struct InputEntry {
        Endpoint source;
        PacketListHandler handler;
    };

    mutable std::mutex mutex_;
    // Held while handlers run, so that closeInput waits for a delivery in progress.
    std::mutex deliveryMutex_;
    std::map<Endpoint, EndpointEntry> endpoints_;
    std::map<InputPort, InputEntry> inputs_;
    quint64 lastNumber_ = 0;
    MIDISetupChangeAnnouncer setupChange_;
};
