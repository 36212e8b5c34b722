#pragma once

#include "platform/midi/MIDIDriver.h"
#include "platform/midi/MIDISetupChangeAnnouncer.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

struct _snd_seq;
struct snd_midi_event;

// The MIDI system of the machine: the ALSA sequencer. Ports of other clients that others may
// read from are sources, those they may write to are destinations (the console's own ports
// and the system client's are left out). Each open input is a port of the console's own
// client subscribed to the source; a receive thread turns the events into packet lists and
// follows the system announce port for setup changes. Without a sequencer (no
// /dev/snd/seq) the driver says so once in the log and lists nothing.
class ALSASequencerDriver final : public MIDIDriver {
public:
    static const char* const clientName;
    static const char* const inputPortName;

    explicit ALSASequencerDriver(const char* sequencerName = "default");
    ~ALSASequencerDriver() override;

    bool isAvailable() const { return sequencer_ != nullptr; }

    std::vector<Endpoint> endpoints(Direction direction) const override;
    std::optional<MIDIEndpointInfo> info(Endpoint endpoint) const override;
    InputPort openInput(Endpoint source, PacketListHandler handler) override;
    void closeInput(InputPort port) override;
    void setSetupChangeHandler(std::function<void()> handler) override;

private:
    // A port of the sequencer as first seen: the same address under other names (a device
    // replugged into a reused client number) is another endpoint.
    struct PortKey {
        int client;
        int port;
        QString clientName;
        QString portName;
        bool operator==(const PortKey&) const = default;
        bool operator<(const PortKey& other) const
        {
            return std::tie(client, port, clientName, portName)
                < std::tie(other.client, other.port, other.clientName, other.portName);
        }
    };
    struct PortEntry {
        PortKey key;
        unsigned capabilities;
    };

    std::vector<PortEntry> queryPorts() const;
    Endpoint endpointFor(const PortKey& key) const;
    void receiveLoop();
    void readEvents(std::map<int, MIDIPacketList>& packetsByPort, bool& setupChanged);

    _snd_seq* sequencer_ = nullptr;
    snd_midi_event* decoder_ = nullptr;
    int ownClient_ = -1;
    int wakeFd_ = -1;
    std::thread receiveThread_;

    // Guards every sequencer call and the endpoint numbers.
    mutable std::mutex sequencerMutex_;
    mutable std::map<PortKey, Endpoint> endpointNumbers_;
    mutable Endpoint lastEndpoint_ = 0;
    // Held while handlers run, so that closeInput waits for a delivery in progress.
    std::mutex inputsMutex_;
    std::map<int, PacketListHandler> inputs_; // by own port number
    MIDISetupChangeAnnouncer setupChange_;
};
