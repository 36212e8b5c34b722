/*
 * Keeps endpoints and open inputs in two maps and passes the packets given to receive() on to the
 * matching handlers. mutex_ guards the maps and is held only briefly; deliveryMutex_ spans a whole
 * delivery and is taken first wherever both are needed. Setup changes are announced after the
 * locks are released.
 */
#include "platform/midi/InProcessMIDIDriver.h"

InProcessMIDIDriver& InProcessMIDIDriver::shared()
{
    static InProcessMIDIDriver driver;
    return driver;
}

InProcessMIDIDriver::InProcessMIDIDriver() = default;
InProcessMIDIDriver::~InProcessMIDIDriver() = default;

std::vector<MIDIDriver::Endpoint> InProcessMIDIDriver::endpoints(Direction direction) const
{
    std::lock_guard lock(mutex_);
    std::vector<Endpoint> result;
    for (const auto& [endpoint, entry] : endpoints_) {
        if (entry.direction == direction)
            result.push_back(endpoint);
    }
    return result;
}

std::optional<MIDIEndpointInfo> InProcessMIDIDriver::info(Endpoint endpoint) const
{
    std::lock_guard lock(mutex_);
    const auto found = endpoints_.find(endpoint);
    if (found == endpoints_.end())
        return std::nullopt;
    return found->second.info;
}

MIDIDriver::InputPort InProcessMIDIDriver::openInput(Endpoint source, PacketListHandler handler)
{
    std::lock_guard lock(mutex_);
    const auto found = endpoints_.find(source);
    if (found == endpoints_.end() || found->second.direction != Direction::Source)
        return 0;
    // Endpoints and ports draw on one counter, which is raised before use, so no two share a
    // number and 0 stays free to mean failure.
    const InputPort port = ++lastNumber_;
    inputs_.emplace(port, InputEntry{source, std::move(handler)});
    return port;
}

void InProcessMIDIDriver::closeInput(InputPort port)
{
    // Waits until a running receive() is done. A handler must therefore not close an input or
    // remove an endpoint here, as its own thread already holds this lock.
    std::lock_guard delivery(deliveryMutex_);
    std::lock_guard lock(mutex_);
    inputs_.erase(port);
}

void InProcessMIDIDriver::setSetupChangeHandler(std::function<void()> handler)
{
    setupChange_.setHandler(std::move(handler));
}

MIDIDriver::Endpoint InProcessMIDIDriver::addEndpoint(Direction direction, const MIDIEndpointInfo& info)
{
    Endpoint endpoint;
    {
        std::lock_guard lock(mutex_);
        endpoint = ++lastNumber_;
        EndpointEntry entry{direction, info};
        // The number makes the ID distinct: endpoint 3 gets 0x4F000003.
        if (!entry.info.uniqueID || *entry.info.uniqueID == 0)
            entry.info.uniqueID = qint32(0x4F000000 + endpoint);
        endpoints_.emplace(endpoint, std::move(entry));
    }
    setupChange_.announce();
    return endpoint;
}

MIDIDriver::Endpoint InProcessMIDIDriver::addSource(const QString& name, const QString& deviceName)
{
    MIDIEndpointInfo info;
    info.name = name;
    if (!deviceName.isEmpty())
        info.deviceName = deviceName;
    return addEndpoint(Direction::Source, info);
}

void InProcessMIDIDriver::removeEndpoint(Endpoint endpoint)
{
    {
        std::lock_guard delivery(deliveryMutex_);
        std::lock_guard lock(mutex_);
        endpoints_.erase(endpoint);
        // Inputs on the endpoint go with it; closing such a port later finds nothing to erase and
        // does no harm.
        std::erase_if(inputs_, [&](const auto& input) { return input.second.source == endpoint; });
    }
    setupChange_.announce();
}

void InProcessMIDIDriver::changeEndpoint(Endpoint endpoint, const MIDIEndpointInfo& info)
{
    {
        std::lock_guard lock(mutex_);
        const auto found = endpoints_.find(endpoint);
        // An unknown endpoint changes nothing and so is not announced.
        if (found == endpoints_.end())
            return;
        // Saved before the info is overwritten, so that a change naming no unique ID keeps the
        // present one.
        const auto uniqueID = found->second.info.uniqueID;
        found->second.info = info;
        if (!info.uniqueID)
            found->second.info.uniqueID = uniqueID;
    }
    setupChange_.announce();
}

void InProcessMIDIDriver::receive(Endpoint source, const MIDIPacketList& packets)
{
    std::lock_guard delivery(deliveryMutex_);
    // The pointers stay valid after mutex_ is released: inserting into a std::map moves no
    // entries, and erasing inputs needs deliveryMutex_, held here. Handlers can therefore list
    // endpoints or open inputs, and an input opened meanwhile does not get these packets.
    std::vector<PacketListHandler*> handlers;
    {
        std::lock_guard lock(mutex_);
        for (auto& [port, input] : inputs_) {
            if (input.source == source)
                handlers.push_back(&input.handler);
        }
    }
    for (PacketListHandler* handler : handlers)
        (*handler)(packets);
}

int InProcessMIDIDriver::openInputCount() const
{
    std::lock_guard lock(mutex_);
    return int(inputs_.size());
}
