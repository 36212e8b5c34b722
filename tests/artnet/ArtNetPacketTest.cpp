/*
 * Checks the packet builders and the parser against datagrams written out byte by byte. Builder
 * tests fill a packet struct and compare the bytes at fixed offsets; parser tests start from
 * hand-made or built datagrams, damage or shorten them, and look at which alternative of the
 * Packet variant comes back. A datagram that is refused comes back as Ignored, not as an error.
 * Opcodes are stored low byte first, while the version and the ArtDmx length are stored high byte
 * first.
 */
#include "artnet/ArtNetPacket.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ArtNet;

namespace {
using Bytes = std::vector<uint8_t>;

const Bytes kHeader = {'A', 'r', 't', '-', 'N', 'e', 't', 0};

// The length field and the number of data bytes are separate arguments, so a test can make them
// disagree. Data byte i holds i modulo 256.
Bytes dmxDatagram(uint16_t length, size_t dataBytes, uint16_t version = kProtocolVersion)
{
    Bytes bytes = kHeader;
    bytes.insert(bytes.end(),
        {0x00, 0x50, uint8_t(version >> 8), uint8_t(version), 9, 0, 0x13, 0x00, uint8_t(length >> 8), uint8_t(length)});
    for (size_t i = 0; i < dataBytes; ++i)
        bytes.push_back(uint8_t(i));
    return bytes;
}

Bytes pollDatagram(uint16_t version)
{
    Bytes bytes = kHeader;
    bytes.insert(bytes.end(), {0x00, 0x20, uint8_t(version >> 8), uint8_t(version), 0xFF, 0x00});
    return bytes;
}

TEST(ArtNetPacketTest, ArtDmxOf512BytesOnUniverse3)
{
    DmxPacket packet;
    packet.sequence = 0x2A;
    packet.physical = 1;
    packet.subUni = 3;
    packet.length = 512;
    for (int i = 0; i < 512; ++i)
        packet.data[i] = uint8_t(255 - i);

    const Bytes bytes = buildDmx(packet);

    // 18 header bytes and 512 data bytes. The length 512 shows up as 0x02, 0x00 at the end of the
    // header.
    ASSERT_EQ(bytes.size(), 530u);
    const Bytes expectedHeader
        = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0x00, 0x0E, 0x2A, 0x01, 0x03, 0x00, 0x02, 0x00};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 18), expectedHeader);
    EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.end()), Bytes(packet.data.begin(), packet.data.end()));
}

TEST(ArtNetPacketTest, ArtPollWithTalkToMe)
{
    PollPacket packet;
    packet.talkToMe = 0xFF;
    EXPECT_EQ(buildPoll(packet), pollDatagram(14));
}

TEST(ArtNetPacketTest, ArtPollReplyLayout)
{
    PollReplyPacket packet;
    packet.ip = {192, 168, 1, 20};
    packet.subSwitch = 2;
    packet.oem = 0x1234;
    packet.estaManLo = 'N';
    packet.estaManHi = 'Q';
    setField(packet.shortName, std::string("Ostrella"));
    // Longer than the field on purpose: the long name has 64 bytes, so 63 letters fit and the last
    // byte stays zero. The check at 44 + 62 looks at just that seam, the last letter and its
    // terminator.
    setField(packet.longName, std::string(100, 'L'));
    setField(packet.nodeReport, std::string("0001 [0000] ostrella"));
    packet.numPorts = 1;
    packet.portTypes[0] = 0xC0;
    packet.goodInput[0] = 0x80;
    packet.goodOutput[0] = 0x08;
    packet.swIn[0] = 3;
    packet.swOut[0] = 4;
    packet.style = 1;
    packet.mac = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

    const Bytes bytes = buildPollReply(packet);

    ASSERT_EQ(bytes.size(), 239u);
    // Offsets count from the start of the datagram, and gaps between the entries are not compared
    // here. The port 6454 is 0x1936 and appears low byte first as 0x36, 0x19, while the oem value
    // 0x1234 appears high byte first. The entry at 172 runs over the port count and five groups of
    // four bytes, one byte per port in each group.
    const std::vector<std::pair<size_t, Bytes>> fields = {
        {0, kHeader},
        {8, {0x00, 0x21, 192, 168, 1, 20, 0x36, 0x19}},
        {18, {0x00, 0x02, 0x12, 0x34}},
        {24, {0x4E, 0x51, 'O', 's', 't', 'r', 'e', 'l', 'l', 'a', 0}},
        {44 + 62, {'L', 0}},
        {108, {'0', '0', '0', '1', ' ', '[', '0', '0', '0', '0', ']', ' ', 'o', 's', 't', 'r', 'e', 'l', 'l', 'a', 0}},
        {172, {0x00, 0x01, 0xC0, 0, 0, 0, 0x80, 0, 0, 0, 0x08, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
        {200, {0x01, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55}},
    };
    for (const auto& [offset, expected] : fields)
        EXPECT_EQ(Bytes(bytes.begin() + offset, bytes.begin() + offset + expected.size()), expected)
            << "offset " << offset;

    const Packet parsed = parse(bytes);
    ASSERT_TRUE(std::holds_alternative<PollReplyPacket>(parsed));
    // Building again from the parsed packet compares the whole datagram, so it also covers the
    // bytes the table leaves out.
    EXPECT_EQ(buildPollReply(std::get<PollReplyPacket>(parsed)), bytes);
}

TEST(ArtNetPacketTest, ParsesArtDmxAndArtPoll)
{
    const Packet dmx = parse(dmxDatagram(4, 4));
    ASSERT_TRUE(std::holds_alternative<DmxPacket>(dmx));
    const DmxPacket& packet = std::get<DmxPacket>(dmx);
    EXPECT_EQ(packet.sequence, 9);
    EXPECT_EQ(packet.subUni, 0x13);
    EXPECT_EQ(packet.length, 4);
    // The fifth byte lies past the length of 4 and has to read as zero.
    EXPECT_EQ(Bytes(packet.data.begin(), packet.data.begin() + 5), (Bytes{0, 1, 2, 3, 0}));

    const Packet poll = parse(pollDatagram(14));
    ASSERT_TRUE(std::holds_alternative<PollPacket>(poll));
    EXPECT_EQ(std::get<PollPacket>(poll).talkToMe, 0xFF);
}

TEST(ArtNetPacketTest, ShortReplyOfAnOlderNodeReadsMissingFieldsAsZero)
{
    PollReplyPacket full;
    full.bindIndex = 7;
    full.status2 = 9;
    full.mac = {1, 2, 3, 4, 5, 6};
    Bytes bytes = buildPollReply(full);
    // The cut falls after the MAC address, which therefore survives, while the non-zero bindIndex
    // and status2 set above are lost and must read as 0.
    bytes.resize(kPollReplyMinimumLength);
    std::fill(bytes.begin() + 26, bytes.begin() + 26 + 18, 'S'); // a short name without its zero

    const Packet parsed = parse(bytes);
    ASSERT_TRUE(std::holds_alternative<PollReplyPacket>(parsed));
    const PollReplyPacket& reply = std::get<PollReplyPacket>(parsed);
    EXPECT_EQ(reply.mac, full.mac);
    EXPECT_EQ(reply.bindIndex, 0);
    EXPECT_EQ(reply.status2, 0);
    // The 18-byte field arrived full of letters. The parser gives up the last one for a
    // terminator, so the name can be read as a C string of 17.
    EXPECT_EQ(std::string(reply.shortName.data()), std::string(17, 'S'));
}

TEST(ArtNetPacketTest, DropsWhatIsNotAWholeArtNetPacket)
{
    Bytes wrongId = dmxDatagram(2, 2);
    // Byte 7 is the zero that ends the identifier, so the seven letters alone are not enough for a
    // match.
    wrongId[7] = 'x';
    Bytes unknownOpCode = dmxDatagram(2, 2);
    unknownOpCode[9] = 0x51;
    Bytes shortReply = buildPollReply({});
    shortReply.resize(kPollReplyMinimumLength - 1);
    Bytes cutDmx = dmxDatagram(2, 2);
    cutDmx.resize(kDmxHeaderLength - 1);
    Bytes cutPoll = pollDatagram(14);
    cutPoll.pop_back();

    // The version has to be exactly 14, as both 13 and 15 are refused. The case with length 513
    // carries just 512 data bytes and so stays at the 530 bytes of a full packet; the oversized
    // case has a valid length of 512 but is 531 bytes long.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"header only", kHeader},
        {"not Art-Net", wrongId},
        {"unknown opcode", unknownOpCode},
        {"ArtDmx header cut", cutDmx},
        {"ArtDmx of length 0", dmxDatagram(0, 0)},
        {"ArtDmx of length 513", dmxDatagram(513, 512)},
        {"ArtDmx shorter than its length", dmxDatagram(512, 511)},
        {"ArtDmx of protocol 13", dmxDatagram(2, 2, 13)},
        {"ArtDmx of protocol 15", dmxDatagram(2, 2, 15)},
        {"oversized datagram", dmxDatagram(512, 513)},
        {"ArtPoll of protocol 13", pollDatagram(13)},
        {"ArtPoll cut", cutPoll},
        {"ArtPollReply cut", shortReply},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_TRUE(std::holds_alternative<Ignored>(parse(bytes))) << name;
}
} // namespace
