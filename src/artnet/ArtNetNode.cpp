/*
 * Runs one Art-Net node: it sends DMX and polls, and turns received datagrams into stored port
 * data, poll replies and node list entries. After start(), repeated calls to read() drain the
 * socket into handleDatagram(), which parses each datagram and passes it on by packet type.
 * Settings, port state and sends share mutex_, which is not recursive, so the methods ending in
 * Locked and universeOf() expect the caller to hold it and must not take it again. Receiving runs
 * outside that lock, so a read that waits does not hold up sends or settings.
 */
#include "artnet/ArtNetNode.h"

#include "platform/net/UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

namespace {
// What every ArtPollReply of the console says about the product: no Art-Net OEM code of its
// own (the protocol's "unknown"), ESTA manufacturer "QN", and the node report text.
constexpr uint16_t kOemCode = 0x00FF;
// The two letters travel low byte first, so the reply carries 'N' and then 'Q'.
constexpr uint8_t kEstaManLo = 'N';
constexpr uint8_t kEstaManHi = 'Q';
constexpr char kNodeReportFormat[] = "%04hx [%04i] ostrella";
// Keeps the counter within the four digits of the report format: 9999 is followed by 0000.
constexpr int kReplyCountWrap = 10000;

constexpr uint8_t kStyleNode = 0x00;
constexpr uint8_t kStyleController = 0x01;
// Received datagrams handled per read, so that a flood cannot hold the read thread.
constexpr int kDatagramsPerRead = 64;

bool isDisabled(uint8_t status)
{
    return status & ARTNET_PORT_DISABLED;
}

// The longest prefix of a UTF-8 name that fits, cut before a character, never inside one.
std::string utf8Prefix(const char* name, size_t maxBytes)
{
    // Looking one byte past the limit tells a name that just fits from one that is too long,
    // without reading further into it.
    size_t length = strnlen(name, maxBytes + 1);
    if (length > maxBytes) {
        length = maxBytes;
        // Bytes of the form 10xxxxxx continue a character. With a limit of 17, if name[17] is the
        // second byte of a two-byte character, the cut moves back to 16 and drops that character
        // whole.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    return std::string(name, length);
}
} // namespace

ArtNetNode::ArtNetNode(in_addr address, in_addr broadcast)
    : ArtNetNode(address, broadcast, std::make_unique<UdpSocket>("Art-Net"))
{
}

// Takes any DatagramSocket, so the node can run on something other than UDP. The socket is opened
// by start(), not here.
ArtNetNode::ArtNetNode(in_addr address, in_addr broadcast, std::unique_ptr<DatagramSocket> socket)
    : address_(address)
    , broadcast_(broadcast)
    , socket_(std::move(socket))
{
}

// Bound to every local address so that broadcasts arrive, and sharing the port with other
// Art-Net programs on the machine that also ask for it; one that holds the port exclusively
// makes the start fail.
bool ArtNetNode::start()
{
    std::lock_guard lock(mutex_);
    // The steps run in this order and stop at the first failure; the close below then releases
    // whatever was opened, so a failed start leaves the node stopped.
    running_ = socket_->open() && socket_->bind(ArtNet::kUdpPort, DatagramSocket::Sharing::SharedPort)
        && socket_->enableBroadcast();
    if (!running_)
        socket_->close();
    return running_;
}

// Settings, handlers and the node list survive a stop; only the socket and the running state
// change.
void ArtNetNode::stop()
{
    std::lock_guard lock(mutex_);
    socket_->close();
    running_ = false;
}

bool ArtNetNode::isRunning() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

int ArtNetNode::socketDescriptor() const
{
    std::lock_guard lock(mutex_);
    return socket_->descriptor();
}

void ArtNetNode::setNodeType(artnet_node_type type)
{
    std::lock_guard lock(mutex_);
    type_ = type;
}

bool ArtNetNode::isServer() const
{
    std::lock_guard lock(mutex_);
    return type_ == ARTNET_SRV;
}

void ArtNetNode::setShortName(const char* name)
{
    std::lock_guard lock(mutex_);
    // One byte of the field is kept for the terminating zero, so at most 17 bytes of the name
    // remain.
    shortName_ = utf8Prefix(name, ArtNet::kShortNameLength - 1);
}

void ArtNetNode::setLongName(const char* name)
{
    std::lock_guard lock(mutex_);
    longName_ = utf8Prefix(name, ArtNet::kLongNameLength - 1);
}

void ArtNetNode::setSubnet(uint8_t subnet)
{
    std::lock_guard lock(mutex_);
    subnet_ = subnet & 0x0F;
}

// The port is used as an index without a check, here and in the other port methods, so it must be
// from 0 to kMaxPorts - 1. Without ARTNET_ENABLE_OUTPUT in its type, a port takes no DMX from the
// network.
void ArtNetNode::setPortType(int port, uint8_t type)
{
    std::lock_guard lock(mutex_);
    portTypes_[port] = type;
}

// Only the low nibble is kept, since the high one comes from the subnet. Any direction other than
// ARTNET_INPUT_PORT sets the output side.
void ArtNetNode::setPortAddress(int port, artnet_port_dir direction, uint8_t address)
{
    std::lock_guard lock(mutex_);
    if (direction == ARTNET_INPUT_PORT)
        inputs_[port].address = address & 0x0F;
    else
        outputs_[port].address = address & 0x0F;
}

void ArtNetNode::setDmxHandler(artnet_dmx_callback handler, void* data)
{
    std::lock_guard lock(mutex_);
    dmxHandler_ = handler;
    dmxHandlerData_ = data;
}

void ArtNetNode::setReplyHandler(artnet_packet_callback handler, void* data)
{
    std::lock_guard lock(mutex_);
    replyHandler_ = handler;
    replyHandlerData_ = data;
}

// Replaces the whole status, so an ARTNET_PORT_ACTIVE bit set by sendDmx() is lost until the next
// send unless the new status includes it.
void ArtNetNode::setInputPortStatus(int port, uint8_t status)
{
    std::lock_guard lock(mutex_);
    inputs_[port].status = status;
}

void ArtNetNode::setOutputPortStatus(int port, uint8_t status)
{
    std::lock_guard lock(mutex_);
    outputs_[port].status = status;
}

bool ArtNetNode::setMacAddress(std::span<const uint8_t, ArtNet::kMacLength> mac)
{
    std::lock_guard lock(mutex_);
    // The address is fixed only while the node runs; after stop() it can be set again.
    if (running_)
        return false;
    std::copy(mac.begin(), mac.end(), mac_.begin());
    return true;
}

// Reads subnet_, so mutex_ must be held. Subnet 2 and port address 3 give universe 0x23.
uint8_t ArtNetNode::universeOf(uint8_t portAddress) const
{
    return ArtNet::universeOf(subnet_, portAddress);
}

// The data must not exceed kMaxDmx bytes, because it is copied into a packet array of that size.
ArtNetNode::SendResult ArtNetNode::sendDmx(
    int port, std::span<const uint8_t> data, std::optional<in_addr> destination, std::error_code& error)
{
    std::lock_guard lock(mutex_);
    if (!running_)
        return SendResult::NotRunning;
    InputPort& input = inputs_[port];
    if (isDisabled(input.status))
        return SendResult::PortDisabled;
    // Marked before the send, so the port shows as active in poll replies even when the network
    // refuses the datagram.
    input.status |= ARTNET_PORT_ACTIVE;
    ArtNet::DmxPacket packet;
    // Each port counts on its own, and the 8-bit counter wraps from 255 to 0. A call refused above
    // does not use up a number.
    packet.sequence = input.sequence++;
    packet.physical = static_cast<uint8_t>(port);
    packet.subUni = universeOf(input.address);
    packet.length = static_cast<uint16_t>(data.size());
    std::copy(data.begin(), data.end(), packet.data.begin());
    error = sendLocked(ArtNet::buildDmx(packet), destination.value_or(broadcast_));
    return error ? SendResult::NetworkError : SendResult::Sent;
}

// True means that the node was running, not that the datagram went out.
bool ArtNetNode::sendPoll(std::optional<in_addr> destination, uint8_t talkToMe)
{
    std::lock_guard lock(mutex_);
    if (!running_)
        return false;
    ArtNet::PollPacket packet;
    packet.talkToMe = talkToMe;
    sendLocked(ArtNet::buildPoll(packet), destination.value_or(broadcast_));
    // The list takes its own lock inside this one. That order is free of deadlock as long as the
    // list never calls back into the node.
    if (!destination) // only a poll to every node tells which are gone
        nodeList_.notePoll();
    return true;
}

// A timeout and a full batch both return true; after kDatagramsPerRead datagrams, the remaining
// ones wait for the next call.
bool ArtNetNode::read(int timeoutMs)
{
    // Sockets are opened and closed by the thread that owns the node, never during a read.
    // One byte more than the largest packet, so that a longer datagram is seen as such.
    std::array<uint8_t, ArtNet::kLargestPacket + 1> buffer;
    for (int count = 0; count < kDatagramsPerRead; ++count) {
        // Waits for the first datagram only, then takes those already queued.
        const DatagramSocket::ReceiveResult result = socket_->receive(buffer, count == 0 ? timeoutMs : 0);
        switch (result.status) {
        case DatagramSocket::ReceiveStatus::Failed:
            return false;
        // On the first pass nothing came within timeoutMs; on later passes the queue is empty.
        // Either way the batch is over.
        case DatagramSocket::ReceiveStatus::TimedOut:
            droppedLog_.flush();
            return true;
        case DatagramSocket::ReceiveStatus::TooLong:
            drop(QStringLiteral("Art-Net datagram dropped: longer than %1 bytes").arg(ArtNet::kLargestPacket));
            break;
        case DatagramSocket::ReceiveStatus::Received:
            // The largest packet is 18 + 512 = 530 bytes, so a length of 531 shows a datagram that
            // filled the extra byte.
            if (result.length <= ArtNet::kLargestPacket)
                handleDatagram(std::span(buffer.data(), result.length), in_addr{htonl(result.from.address)});
            else
                drop(QStringLiteral("Art-Net datagram dropped: longer than %1 bytes").arg(ArtNet::kLargestPacket));
            break;
        }
    }
    droppedLog_.flush();
    return true;
}

void ArtNetNode::drop(const QString& reason)
{
    // The atomic counter can be read by droppedDatagrams() without the lock.
    ++dropped_;
    droppedLog_.warning(reason);
}

void ArtNetNode::handleDatagram(std::span<const uint8_t> datagram, in_addr from)
{
    ArtNet::Packet packet = ArtNet::parse(datagram);
    if (auto* dmx = std::get_if<ArtNet::DmxPacket>(&packet))
        handleDmx(*dmx);
    else if (std::holds_alternative<ArtNet::PollPacket>(packet))
        handlePoll(from);
    else if (auto* reply = std::get_if<ArtNet::PollReplyPacket>(&packet))
        handlePollReply(*reply);
    else
        drop(QStringLiteral("Datagram of %1 bytes on the Art-Net port dropped: not Art-Net this node handles")
                 .arg(datagram.size()));
}

// Copies the data to each enabled output port on the packet's universe, so two ports with the same
// address both receive it.
void ArtNetNode::handleDmx(const ArtNet::DmxPacket& packet)
{
    std::vector<int> received;
    artnet_dmx_callback handler;
    void* handlerData;
    {
        std::lock_guard lock(mutex_);
        // The node's ports have only a subnet and an address, which places them all in net 0.
        if (packet.net != 0)
            return;
        for (int port = 0; port < ArtNet::kMaxPorts; ++port) {
            OutputPort& output = outputs_[port];
            if (!(portTypes_[port] & ARTNET_ENABLE_OUTPUT) || isDisabled(output.status)
                || universeOf(output.address) != packet.subUni)
                continue;
            // parse() has limited the length to kMaxDmx. A shorter packet leaves older bytes
            // behind it in the array, so output.length marks where the current data ends.
            std::copy_n(packet.data.begin(), packet.length, output.data.begin());
            output.length = packet.length;
            received.push_back(port);
        }
        handler = dmxHandler_;
        handlerData = dmxHandlerData_;
    }
    // Called without the lock, because a handler that fetches the data with receivedDmx() takes
    // mutex_ itself and would otherwise deadlock. The handler and its data were copied together,
    // so they match even if setDmxHandler() runs meanwhile.
    if (handler) {
        for (int port : received)
            handler(this, port, handlerData);
    }
}

// Answers the sender alone, on the Art-Net port and not on the port the poll came from.
void ArtNetNode::handlePoll(in_addr from)
{
    std::lock_guard lock(mutex_);
    if (!running_)
        return;
    const ArtNet::PollReplyPacket reply = pollReplyLocked();
    sendLocked(ArtNet::buildPollReply(reply), from);
}

std::error_code ArtNetNode::sendLocked(std::span<const uint8_t> datagram, in_addr destination)
{
    // in_addr holds the address in network byte order and the socket takes it in host order;
    // read() converts the other way.
    return socket_->sendTo(datagram, {ntohl(destination.s_addr), ArtNet::kUdpPort});
}

void ArtNetNode::handlePollReply(ArtNet::PollReplyPacket& packet)
{
    // The node is listed before the handler runs, so a handler that walks the list finds it there.
    nodeList_.enter(packet);
    artnet_packet_callback handler;
    void* handlerData;
    {
        std::lock_guard lock(mutex_);
        handler = replyHandler_;
        handlerData = replyHandlerData_;
    }
    if (handler)
        handler(this, &packet, handlerData);
}

std::span<const uint8_t> ArtNetNode::receivedDmx(int port) const
{
    std::lock_guard lock(mutex_);
    const OutputPort& output = outputs_[port];
    return std::span<const uint8_t>(output.data.data(), static_cast<size_t>(output.length));
}

std::vector<uint8_t> ArtNetNode::nextPollReply()
{
    std::lock_guard lock(mutex_);
    return ArtNet::buildPollReply(pollReplyLocked());
}

// Building a reply advances the counter whether or not it is then sent, so call this once per
// reply, with mutex_ held.
ArtNet::PollReplyPacket ArtNetNode::pollReplyLocked()
{
    ArtNet::PollReplyPacket reply;
    std::memcpy(reply.ip.data(), &address_.s_addr, reply.ip.size());
    reply.subSwitch = subnet_;
    reply.oem = kOemCode;
    reply.estaManLo = kEstaManLo;
    reply.estaManHi = kEstaManHi;
    ArtNet::setField(reply.shortName, std::span(shortName_.data(), shortName_.size()));
    ArtNet::setField(reply.longName, std::span(longName_.data(), longName_.size()));
    // With report code 1, the first reply reads "0001 [0000] ostrella" and the next "0001 [0001]
    // ostrella".
    std::snprintf(reply.nodeReport.data(), reply.nodeReport.size(), kNodeReportFormat, reportCode_, replyCount_);
    replyCount_ = (replyCount_ + 1) % kReplyCountWrap;
    for (int port = 0; port < ArtNet::kMaxPorts; ++port) {
        // Counts ports with a type set, wherever they sit: types on ports 0 and 2 give 2.
        if (portTypes_[port] != 0)
            ++reply.numPorts;
        reply.portTypes[port] = portTypes_[port];
        reply.goodInput[port] = inputs_[port].status;
        reply.goodOutput[port] = outputs_[port].status;
        reply.swIn[port] = inputs_[port].address;
        reply.swOut[port] = outputs_[port].address;
    }
    reply.style = type_ == ARTNET_SRV ? kStyleController : kStyleNode;
    reply.mac = mac_;
    return reply;
}
