/*
 * Translates between Art-Net datagrams and packet structs. parse() checks the size and the packet
 * id, then picks a parser by opcode; each parser checks its own minimum length before reading
 * fields, and whatever fails comes back as Ignored. The build functions size the buffer first and
 * then write the fields in the order in which the parsers read them. Reads and writes advance
 * through the bytes in sequence, so a field added, removed or moved on one side shifts all that
 * follow and needs the same change on the other.
 */
#include "artnet/ArtNetPacket.h"

#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"

#include <algorithm>
#include <cstring>

namespace ArtNet {
namespace {
constexpr std::array<uint8_t, 8> packetId = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
// The opcode follows the 8-byte id. In ArtDmx and ArtPoll the protocol version comes next, at byte
// 10; in ArtPollReply the IP address starts there.
constexpr size_t kOpCodeOffset = 8;
constexpr size_t kProtocolVersionOffset = 10;

void writeHeader(ByteWriter& writer, OpCode opCode)
{
    writer.raw(packetId);
    writer.littleEndian(static_cast<uint16_t>(opCode));
}

uint16_t opCodeOf(std::span<const uint8_t> datagram)
{
    return ByteReader(datagram, kOpCodeOffset).littleEndian();
}

bool hasOurProtocolVersion(std::span<const uint8_t> datagram)
{
    return ByteReader(datagram, kProtocolVersionOffset).bigEndian() == kProtocolVersion;
}

Packet parseDmx(std::span<const uint8_t> datagram)
{
    // The length is tested first, so the version is read only from a datagram that has one.
    if (datagram.size() < kDmxHeaderLength || !hasOurProtocolVersion(datagram))
        return Ignored{};
    // Starts at byte 12, just past the two version bytes.
    ByteReader reader(datagram, kProtocolVersionOffset + 2);
    DmxPacket packet;
    packet.sequence = reader.u8();
    packet.physical = reader.u8();
    packet.subUni = reader.u8();
    packet.net = reader.u8();
    packet.length = reader.bigEndian();
    // The stated length must be 1 to 512 and must be covered by the bytes that arrived: a length
    // of 512 needs at least 530 bytes. Extra bytes after the data are accepted and left out of the
    // packet.
    if (packet.length < 1 || packet.length > kMaxDmx || datagram.size() < kDmxHeaderLength + packet.length)
        return Ignored{};
    std::copy_n(datagram.begin() + kDmxHeaderLength, packet.length, packet.data.begin());
    return packet;
}

Packet parsePoll(std::span<const uint8_t> datagram)
{
    if (datagram.size() < kPollLength || !hasOurProtocolVersion(datagram))
        return Ignored{};
    ByteReader reader(datagram, kProtocolVersionOffset + 2);
    PollPacket packet;
    packet.talkToMe = reader.u8();
    packet.priority = reader.u8();
    return packet;
}

Packet parsePollReply(std::span<const uint8_t> datagram)
{
    // There is no version check, because this packet carries no protocol version.
    if (datagram.size() < kPollReplyMinimumLength)
        return Ignored{};
    ByteReader reader(datagram, kOpCodeOffset + 2);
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
    // Three unused bytes keep style at byte 200 and the MAC at 201 to 206, which is where the
    // minimum length of 207 comes from.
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
} // namespace

std::vector<uint8_t> buildDmx(const DmxPacket& packet)
{
    // Clamped once and used for the buffer, the length field and the data, so the three agree: a
    // length of 600 is sent as 512 in a datagram of 530 bytes.
    const uint16_t length = std::min<uint16_t>(packet.length, kMaxDmx);
    std::vector<uint8_t> bytes(kDmxHeaderLength + length);
    ByteWriter writer(bytes);
    writeHeader(writer, OpCode::Dmx);
    writer.bigEndian(kProtocolVersion);
    writer.u8(packet.sequence);
    writer.u8(packet.physical);
    writer.u8(packet.subUni);
    writer.u8(packet.net);
    writer.bigEndian(length);
    writer.raw(std::span(packet.data).first(length));
    return bytes;
}

std::vector<uint8_t> buildPoll(const PollPacket& packet)
{
    // The 14 bytes are 8 of id, 2 of opcode, 2 of version and the two fields.
    std::vector<uint8_t> bytes(kPollLength);
    ByteWriter writer(bytes);
    writeHeader(writer, OpCode::Poll);
    writer.bigEndian(kProtocolVersion);
    writer.u8(packet.talkToMe);
    writer.u8(packet.priority);
    return bytes;
}

std::vector<uint8_t> buildPollReply(const PollReplyPacket& packet)
{
    // The fields end at byte 213, which leaves 26 of the 239 bytes as filler.
    std::vector<uint8_t> bytes(kPollReplyLength);
    ByteWriter writer(bytes);
    writeHeader(writer, OpCode::PollReply);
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
    return bytes; // the filler up to 239 bytes stays zero
}

Packet parse(std::span<const uint8_t> datagram)
{
    // The size test comes first because the id comparison reads 8 bytes and the opcode two more.
    // The upper limit also applies to poll replies.
    if (datagram.size() < kOpCodeOffset + 2 || datagram.size() > kLargestPacket
        || !std::equal(packetId.begin(), packetId.end(), datagram.begin()))
        return Ignored{};
    // An ArtDmx opcode, 0x5000, arrives as the bytes 00 50. A value that matches no case falls
    // through to Ignored.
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
} // namespace ArtNet
