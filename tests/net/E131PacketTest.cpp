/*
 * Checks the writing and reading of E1.31 data packets byte by byte. packedPacket builds a valid
 * full packet, and most tests compare its bytes, change a few of them or hand it to parsePacket.
 * The small writers for PDU lengths and flags, the option setters and the multicast address are
 * tested on their own. Offsets are written as plain numbers here, so a change in the layout
 * constants cannot move the expectations along with it.
 */
#include "net/E131Packet.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace E131;

namespace {

// Sixteen different bytes, 0xA0 to 0xAF, so a swapped or shifted CID cannot compare equal.
CID testCid()
{
    CID::Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(0xA0 + i);
    return CID(bytes);
}

std::vector<uint8_t> packedPacket(
    std::string_view name = "Ostrella iPad 1", uint16_t universe = 1, uint16_t slotCount = kUniverseSlots)
{
    // The header size includes the start code, so slot 1 lies at kHeaderSize. Packing gets no
    // levels; the slots stay zero unless a test writes them.
    std::vector<uint8_t> packet(kHeaderSize + slotCount, 0);
    packDataPacket(packet, testCid(), name, 100, 0, 0, kStartCodeLevels, universe, slotCount);
    return packet;
}

} // namespace

TEST(E131PacketTest, FullUniverseHeaderIsByteForByteTheDataPacketLayout)
{
    const std::vector<uint8_t> packet = packedPacket();
    ASSERT_EQ(packet.size(), 638u);
    // Each layer's length runs from its own first byte to the end of the packet: the root starts
    // at 16, and 638 - 16 = 622 = 0x26E, which together with the flags 0x7 gives 0x72 0x6E.
    std::vector<uint8_t> expected = {
        0x00, 0x10, 0x00, 0x00, // preamble, postamble
        'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0, // packet identifier
        0x72, 0x6E, 0x00, 0x00, 0x00, 0x04, // root flags+length 622, vector 4
    };
    for (uint8_t i = 0; i < 16; ++i)
        expected.push_back(uint8_t(0xA0 + i)); // CID at 22..37
    for (uint8_t b : {0x72, 0x58, 0x00, 0x00, 0x00, 0x02}) // framing flags+length 600, vector 2
        expected.push_back(b);
    const std::string name = "Ostrella iPad 1";
    expected.insert(expected.end(), name.begin(), name.end());
    expected.resize(108, 0); // name zero-padded to 64 bytes
    // The DMP layer starts at 115, so its length is 638 - 115 = 523 = 0x20B. The property count
    // 0x0201 is 513: 512 slots and the start code.
    for (uint8_t b : {100, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, // priority, reserved, sequence, options, universe
             0x72, 0x0B, 0x02, 0xA1, 0x00, 0x00, 0x00, 0x01, 0x02, 0x01, 0x00}) // DMP layer, start code
        expected.push_back(b);
    ASSERT_EQ(expected.size(), kHeaderSize);
    EXPECT_EQ(std::vector<uint8_t>(packet.begin(), packet.begin() + kHeaderSize), expected);
}

TEST(E131PacketTest, SourceNameKeepsAtMost63CharactersAndAZero)
{
    const std::string longName(80, 'x');
    const std::vector<uint8_t> packet = packedPacket(longName);
    EXPECT_EQ(std::string(packet.begin() + 44, packet.begin() + 107), std::string(63, 'x'));
    EXPECT_EQ(packet[107], 0);
    EXPECT_EQ(packet[108], 100); // the priority behind it is intact
}

TEST(E131PacketTest, ShortBufferIsLeftAlone)
{
    // Room for 10 slots while 11 are asked for: one missing byte is enough for nothing to be
    // written, not even a partial header.
    std::vector<uint8_t> packet(kHeaderSize + 10, 0xEE);
    packDataPacket(packet, testCid(), "x", 100, 0, 0, 0, 1, 11);
    EXPECT_EQ(packet, std::vector<uint8_t>(kHeaderSize + 10, 0xEE));
}

TEST(E131PacketTest, PduLengthTakesTwoBytesBelow4096AndThreeFromThere)
{
    struct Case {
        uint8_t firstByte;
        uint32_t length;
        bool inclusive;
        std::vector<uint8_t> bytes;
    };
    // From 4096 on, bit 7 of the first byte marks the three-byte form. An inclusive length also
    // counts the length bytes after the first: 100 becomes 101, and 4095 + 1 no longer fits two
    // bytes, so it is written as 4095 + 2 = 4097 = 0x1001.
    const Case cases[] = {
        {0x70, 622, false, {0x72, 0x6E}},
        {0x70, 4095, false, {0x7F, 0xFF}},
        {0x70, 4096, false, {0xF0, 0x10, 0x00}},
        {0x00, 0x12345, false, {0x81, 0x23, 0x45}},
        {0x70, 100, true, {0x70, 101}},
        {0x70, 4094, true, {0x7F, 0xFF}},
        {0x70, 4095, true, {0xF0, 0x10, 0x01}},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 4> buffer{c.firstByte, 0xEE, 0xEE, 0xEE};
        uint8_t* end = writePduLength(buffer.data(), c.length, c.inclusive);
        // The returned pointer limits the comparison, so a wrong number of written bytes fails as
        // well as a wrong value.
        EXPECT_EQ(std::vector<uint8_t>(buffer.data(), end), c.bytes) << c.length;
    }
}

TEST(E131PacketTest, PduFlagsSetTheNotInheritedBitsAndKeepLengthBits)
{
    struct Case {
        uint8_t before;
        bool vector, header, data;
        uint8_t after;
    };
    // A false argument sets its bit and a true one clears it. In the last case only the header
    // argument is false, which leaves 0x20.
    const Case cases[] = {
        {0x00, false, false, false, 0x70},
        {0x8B, false, false, false, 0xFB}, // bit 7 and the length nibble survive
        {0x7B, true, true, true, 0x0B},
        {0x00, true, false, true, 0x20},
    };
    for (const Case& c : cases) {
        uint8_t byte = c.before;
        writePduFlags(&byte, c.vector, c.header, c.data);
        EXPECT_EQ(byte, c.after) << int(c.before);
    }
}

TEST(E131PacketTest, UniverseMapsToItsMulticastGroup)
{
    struct Case {
        uint16_t universe;
        uint32_t address;
    };
    // The universe's high and low bytes become the last two bytes of the address: 258 = 0x0102
    // ends in 1 and 2. A swap of the two would show there and with 256.
    const Case cases[] = {{1, 0xEFFF0001}, {258, 0xEFFF0102}, {256, 0xEFFF0100}, {63999, 0xEFFFF9FF}};
    for (const Case& c : cases) {
        const CIPAddr address = universeMulticastAddress(c.universe);
        EXPECT_EQ(address.ipv4(), c.address) << c.universe;
        EXPECT_EQ(address.port(), 5568);
        EXPECT_EQ(address.address()[0], 0);
    }
}

TEST(E131PacketTest, OptionSettersTouchOnlyTheirBit)
{
    std::vector<uint8_t> packet = packedPacket();
    setOptionPreview(packet, true);
    setOptionTerminated(packet, true);
    // Preview is 0x80 and terminated 0x40; clearing the second must leave the first in place.
    EXPECT_EQ(packet[112], 0xC0);
    EXPECT_TRUE(optionTerminated(packet));
    setOptionTerminated(packet, false);
    EXPECT_EQ(packet[112], 0x80);
    EXPECT_FALSE(optionTerminated(packet));
    setPacketSequence(packet, 77);
    EXPECT_EQ(packet[111], 77);

    // Sequence and options lie at 111 and 112, past the end of these 100 bytes, so the setters
    // must write nothing.
    std::vector<uint8_t> tooShort(100, 0);
    setOptionTerminated(tooShort, true);
    setPacketSequence(tooShort, 5);
    EXPECT_EQ(tooShort, std::vector<uint8_t>(100, 0));
    // The bytes are all zero, so this answer does not come from a set bit: a packet too short to
    // hold the options counts as terminated.
    EXPECT_TRUE(optionTerminated(tooShort));
}

TEST(E131PacketTest, ParsingAPackedPacketGivesBackItsFields)
{
    // Universe 258 has two different bytes, so reading them in the wrong order would give 513.
    std::vector<uint8_t> packet = packedPacket("Desk", 258);
    packet[kHeaderSize] = 11;
    packet.back() = 99;
    setPacketSequence(packet, 42);
    setOptionPreview(packet, true);
    const auto parsed = parsePacket(packet);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->layout, Layout::Ratified);
    EXPECT_EQ(parsed->cid, testCid());
    EXPECT_EQ(parsed->sourceName, "Desk");
    EXPECT_EQ(parsed->priority, 100);
    EXPECT_EQ(parsed->sequence, 42);
    EXPECT_EQ(parsed->options, kOptionPreview);
    EXPECT_EQ(parsed->universe, 258);
    EXPECT_EQ(parsed->startCode, 0);
    // The start code is reported separately and is not part of the slot data, hence 512 and not
    // the 513 of the property count.
    ASSERT_EQ(parsed->slotData.size(), 512u);
    EXPECT_EQ(parsed->slotData.front(), 11);
    EXPECT_EQ(parsed->slotData.back(), 99);
}

TEST(E131PacketTest, MalformedDataPacketsAreRejected)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, uint8_t>> edits;
    };
    // Each case spoils one field of an otherwise valid packet, so the rejection can only come from
    // that field. The lengths must match exactly: 0x6F makes the root 623 instead of 622, and 0x57
    // makes the framing layer 599 instead of 600. A property count of 0 leaves no room even for
    // the start code.
    const Case cases[] = {
        {"preamble", {{1, 0x11}}},
        {"identifier", {{4, 'B'}}},
        {"root vector", {{21, 0x07}}},
        {"framing vector", {{43, 0x03}}},
        {"reserved", {{110, 0x01}}},
        {"DMP vector", {{117, 0x03}}},
        {"address type", {{118, 0xA2}}},
        {"first address", {{120, 0x01}}},
        {"increment", {{122, 0x02}}},
        {"property count 0", {{123, 0x00}, {124, 0x00}}},
        {"property count past the end", {{124, 0x02}}},
        {"root length", {{17, 0x6F}}},
        {"framing length", {{39, 0x57}}},
        {"DMP length", {{116, 0x0C}}},
        {"root length high nibble", {{16, 0x73}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> packet = packedPacket();
        for (const auto& [offset, value] : c.edits)
            packet[offset] = value;
        EXPECT_FALSE(parsePacket(packet)) << c.what;
    }
    std::vector<uint8_t> truncated = packedPacket();
    truncated.pop_back(); // one slot short of the count and the lengths it announces
    EXPECT_FALSE(parsePacket(truncated));
    std::vector<uint8_t> padded = packedPacket();
    padded.push_back(0); // longer than every layer says
    EXPECT_FALSE(parsePacket(padded));
    // These 21 bytes end inside the root vector, which takes offsets 18 to 21.
    EXPECT_FALSE(parsePacket(std::span<const uint8_t>(truncated.data(), 21)));
    EXPECT_FALSE(parsePacket({}));
}

TEST(E131PacketTest, DraftLayoutIsReadFromItsOwnOffsets)
{
    std::vector<uint8_t> packet(90 + 3, 0);
    const std::vector<uint8_t> common = packedPacket(); // same preamble, identifier and framing vector
    std::copy(common.begin(), common.begin() + 44, packet.begin());
    // The root vector selects the layout, 4 for the ratified one and 3 for the draft. The copied
    // root and framing lengths still describe 638 bytes, yet this packet of 93 is accepted, so the
    // draft form is not held to them.
    packet[21] = 3; // draft root vector
    std::fill(packet.begin() + 44, packet.begin() + 76, 'n'); // 32-byte name, no terminator
    packet[76] = 0; // priority 0 reads as 100
    packet[77] = 9;
    packet[78] = 0x00, packet[79] = 0x02;
    packet[82] = 0x02, packet[83] = 0xA1, packet[86] = 0x00, packet[87] = 0x01;
    // The draft carries its start code here, between address type and increment, and not as the
    // first property. Its count of 3 therefore means three slots.
    packet[85] = 0xDD;
    packet[88] = 0x00, packet[89] = 0x03;
    packet[92] = 7;
    const auto parsed = parsePacket(packet);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->layout, Layout::Draft);
    // The last byte of the name field is kept for the terminator even when it holds a letter, so
    // 32 letters read as 31.
    EXPECT_EQ(parsed->sourceName, std::string(31, 'n'));
    EXPECT_EQ(parsed->priority, 100);
    EXPECT_EQ(parsed->sequence, 9);
    EXPECT_EQ(parsed->universe, 2);
    EXPECT_EQ(parsed->startCode, 0xDD);
    ASSERT_EQ(parsed->slotData.size(), 3u);
    EXPECT_EQ(parsed->slotData[2], 7);

    packet[89] = 4; // announces one slot more than it carries
    EXPECT_FALSE(parsePacket(packet));
}
