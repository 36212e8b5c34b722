#pragma once

#include "platform/midi/MIDIPacketList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What the MIDI system says about one endpoint at the moment it is asked.
struct MIDIEndpointInfo {
    std::optional<QString> name; // the endpoint's own name
    std::optional<QString> deviceName; // the name of the device the endpoint belongs to
    std::optional<qint32> uniqueID;
    bool offline = false;
    // Names of the external devices or endpoints connected to this one, in order.
    QStringList connectedNames;
};

// A MIDI system the endpoint layer lists endpoints of and receives packets from: the ALSA
// sequencer, or the in-process system that tests feed. Endpoints and input ports are numbers
// the driver hands out; 0 is never one of them.
class MIDIDriver {
public:
    enum class Direction { Source, Destination };
    using Endpoint = quint64;
    using InputPort = quint64;
    using PacketListHandler = std::function<void(const MIDIPacketList&)>;

    virtual ~MIDIDriver() = default;

    // The endpoints that exist now, in the driver's order.
    virtual std::vector<Endpoint> endpoints(Direction direction) const = 0;
    // Nothing when the endpoint no longer exists.
    virtual std::optional<MIDIEndpointInfo> info(Endpoint endpoint) const = 0;
    // Opens an input port connected to the source; its packet lists reach `handler` on the
    // driver's receive thread. 0 when the port cannot be opened.
    virtual InputPort openInput(Endpoint source, PacketListHandler handler) = 0;
    // After this returns, the port's handler is neither running nor called again.
    virtual void closeInput(InputPort port) = 0;
    // Called on the main thread whenever endpoints appear, vanish or change.
    virtual void setSetupChangeHandler(std::function<void()> handler) = 0;
};
