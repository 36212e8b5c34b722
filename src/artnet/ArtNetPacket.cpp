#include "artnet/ArtNetPacket.h"

#include <algorithm>
#include <cstring>

namespace ArtNet {
namespace {
constexpr std::array<uint8_t, 8> packetId = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
constexpr size_t opCodeOffset = 8;
constexpr size_t protocolVersionOffset = 10;

class Writer {
public:
    explicit Writer(size_t size) : bytes_(size, 0) {}
    void u8(uint8_t value) { bytes_[at_++] = value; }
    void littleEndian(uint16_t value)
    {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    void bigEndian(uint16_t value)
    {
        u8(value >> 8);
        u8(value & 0xFF);
    }
    template <class Bytes>
    void raw(const Bytes& values)
    {
        for (auto value : values)
            u8(static_cast<uint8_t>(value));
    }
    void header(OpCode opCode)
    {
        raw(packetId);
        littleEndian(static_cast<uint16_t>(opCode));
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

// Reads fields in order; past the end of the datagram every byte reads as zero.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, size_t start) : bytes_(bytes), at_(start) {}
    uint8_t u8()
    {
        const size_t at = at_++;
        return at < bytes_.size() ? bytes_[at] : 0;
    }
    uint16_t littleEndian()
    {
        const uint8_t low = u8();
        return static_cast<uint16_t>(low | u8() << 8);
    }
    uint16_t bigEndian()
    {
        const uint8_t high = u8();
        return static_cast<uint16_t>(high << 8 | u8());
    }
    template <class T, size_t N>
    void raw(std::array<T, N>& field)
    {
        for (T& value : field)
            value = static_cast<T>(u8());
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_;
};

uint16_t opCodeOf(std::span<const uint8_t> datagram)
{
    return static_cast<uint16_t>(datagram[opCodeOffset] | datagram[opCodeOffset + 1] << 8);
}

bool hasOurProtocolVersion(std::span<const uint8_t> datagram)
{
    return Reader(datagram, protocolVersionOffset).bigEndian() == protocolVersion;
}

Packet parseDmx(std::span<const uint8_t> datagram)
{
    if (datagram.size() < dmxHeaderLength || !hasOurProtocolVersion(datagram))
        return Ignored{};
    Reader reader(datagram, protocolVersionOffset + 2);
    DmxPacket packet;
    packet.sequence = reader.u8();
    packet.physical = reader.u8();
    packet.subUni = reader.u8();
    packet.net = reader.u8();
    packet.length = reader.bigEndian();
    if (packet.length < 1 || packet.length > maxDmx || datagram.size() < dmxHeaderLength + packet.length)
        return Ignored{};
    std::copy_n(datagram.begin() + dmxHeaderLength, packet.length, packet.data.begin());
    return packet;
}

Packet parsePoll(std::span<const uint8_t> datagram)
{
    if (datagram.size() < pollLength || !hasOurProtocolVersion(datagram))
        return Ignored{};
    Reader reader(datagram, protocolVersionOffset + 2);
    PollPacket packet;
    packet.talkToMe = reader.u8();
    packet.priority = reader.u8();
    return packet;
}

Packet parsePollReply(std::span<const uint8_t> datagram)
{
    if (datagram.size() < pollReplyMinimumLength)
        return Ignored{};
    Reader reader(datagram, opCodeOffset + 2);
    PollReplyPacket packet;
    reader.raw(packet.ip);
    packet.port = reader.littleEndian();
    packet.versionInfo = reader.bigEndian();
    packet.netSwitch = reader.u8();
    packet.subSwitch = reader.u8();
    packet.oem = reader.bigEndian();
    packet.ubeaVersion = reader.u8();
    packet.status1 = reader.u8();
    packet.estaManLo = reader.u8();
    packet.estaManHi = reader.u8();
    reader.raw(packet.shortName);
    reader.raw(packet.longName);
    reader.raw(packet.nodeReport);
    packet.numPorts = reader.bigEndian();
    reader.raw(packet.portTypes);
    reader.raw(packet.goodInput);
    reader.raw(packet.goodOutput);
    reader.raw(packet.swIn);
    reader.raw(packet.swOut);
    packet.swVideo = reader.u8();
    packet.swMacro = reader.u8();
    packet.swRemote = reader.u8();
    for (int spare = 0; spare < 3; ++spare)
        reader.u8();
    packet.style = reader.u8();
    reader.raw(packet.mac);
    reader.raw(packet.bindIp);
    packet.bindIndex = reader.u8();
    packet.status2 = reader.u8();
    // Text fields end inside their field, whatever the sender put there.
    packet.shortName.back() = '\0';
    packet.longName.back() = '\0';
    packet.nodeReport.back() = '\0';
    return packet;
}
}

std::vector<uint8_t> buildDmx(const DmxPacket& packet)
{
    const uint16_t length = std::min<uint16_t>(packet.length, maxDmx);
    Writer writer(dmxHeaderLength + length);
    writer.header(OpCode::Dmx);
    writer.bigEndian(protocolVersion);
    writer.u8(packet.sequence);
    writer.u8(packet.physical);
    writer.u8(packet.subUni);
    writer.u8(packet.net);
    writer.bigEndian(length);
    writer.raw(std::span(packet.data).first(length));
    return writer.take();
}

std::vector<uint8_t> buildPoll(const PollPacket& packet)
{
    Writer writer(pollLength);
    writer.header(OpCode::Poll);
    writer.bigEndian(protocolVersion);
    writer.u8(packet.talkToMe);
    writer.u8(packet.priority);
    return writer.take();
}

std::vector<uint8_t> buildPollReply(const PollReplyPacket& packet)
{
    Writer writer(pollReplyLength);
    writer.header(OpCode::PollReply);
    writer.raw(packet.ip);
    writer.littleEndian(packet.port);
    writer.bigEndian(packet.versionInfo);
    writer.u8(packet.netSwitch);
    writer.u8(packet.subSwitch);
    writer.bigEndian(packet.oem);
    writer.u8(packet.ubeaVersion);
    writer.u8(packet.status1);
    writer.u8(packet.estaManLo);
    writer.u8(packet.estaManHi);
    writer.raw(packet.shortName);
    writer.raw(packet.longName);
    writer.raw(packet.nodeReport);
    writer.bigEndian(packet.numPorts);
    writer.raw(packet.portTypes);
    writer.raw(packet.goodInput);
    writer.raw(packet.goodOutput);
    writer.raw(packet.swIn);
    writer.raw(packet.swOut);
    writer.u8(packet.swVideo);
    writer.u8(packet.swMacro);
    writer.u8(packet.swRemote);
    writer.raw(std::array<uint8_t, 3>{});
    writer.u8(packet.style);
    writer.raw(packet.mac);
    writer.raw(packet.bindIp);
    writer.u8(packet.bindIndex);
    writer.u8(packet.status2);
    return writer.take(); // the filler up to 239 bytes stays zero
}

Packet parse(std::span<const uint8_t> datagram)
{
    if (datagram.size() < opCodeOffset + 2 || datagram.size() > largestPacket
        || !std::equal(packetId.begin(), packetId.end(), datagram.begin()))
        return Ignored{};
    switch (static_cast<OpCode>(opCodeOf(datagram))) {
    case OpCode::Dmx:
        return parseDmx(datagram);
    case OpCode::Poll:
        return parsePoll(datagram);
    case OpCode::PollReply:
        return parsePollReply(datagram);
    }
    return Ignored{};
}
}
