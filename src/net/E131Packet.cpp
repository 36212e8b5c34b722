/*
 * Builds E1.31 data packets and reads them back, in the ratified layout and the older draft one.
 * Writing goes front to back through the three nested layers, each with a length that reaches to
 * the end of the packet; sequence and options can then be patched in place at fixed offsets.
 * Reading looks at the root vector first and picks the parser for that layout. The parsers consume
 * fields strictly in wire order, so a read added, dropped or moved shifts everything behind it.
 */
#include "net/E131Packet.h"

#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"

#include <algorithm>
#include <array>

namespace E131 {

namespace {

constexpr uint16_t kPreambleSize = 0x0010;
constexpr uint16_t kPostambleSize = 0;
constexpr std::array<uint8_t, 12> kPacketIdentifier = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
constexpr uint32_t kRootVectorData = 4;
constexpr uint32_t kRootVectorDraft = 3;
constexpr uint32_t kFramingVectorData = 2;
constexpr uint8_t kDmpVectorSetProperty = 0x02;
constexpr uint8_t kDmpAddressAndDataType = 0xA1;
constexpr uint16_t kFirstPropertyAddress = 0;
constexpr uint16_t kAddressIncrement = 1;
// Stands in for a draft priority of zero; the ratified parser passes zero on unchanged.
constexpr uint8_t kMultiplexedPriorityDefault = 100;

// The first length that no longer fits in 12 bits; 4095 is the largest for the two-byte form.
constexpr uint32_t kTwoByteLengthLimit = 0x1000;
constexpr uint16_t kLengthBits = 0x0FFF;
constexpr uint8_t kLengthFlag = 0x80;
constexpr uint8_t kFlagBits = 0x70;

constexpr std::size_t kRootVectorOffset = 18;
// 16 bytes of preamble and identifier, 22 of root layer, 42 of framing layer and 10 of DMP layer.
constexpr std::size_t kDraftHeaderSize = 90;
constexpr std::size_t kDraftSourceNameSize = 32;

// A layer's length counts from its own flags to the end of the packet.
void writeLayerFlagsAndLength(ByteWriter& writer, std::size_t packetSize)
{
    std::array<uint8_t, 2> field{};
    writePduFlags(&field[0], false, false, false);
    // The writer still stands at the layer's first byte here. In a full packet of 638 bytes the
    // layers start at 16, 38 and 115, which gives lengths of 622, 600 and 523.
    writePduLength(field.data(), uint32_t(packetSize - writer.position()), false);
    writer.raw(field);
}

bool layerLengthMatches(ByteReader& reader, std::size_t datagramSize)
{
    // Taken before the length is read, because the length includes its own two bytes. The match
    // must be exact, so a datagram with extra bytes at its end is refused as well as a cut one.
    const std::size_t layerStart = reader.position();
    return (reader.bigEndian() & kLengthBits) == datagramSize - layerStart;
}

// At most 63 characters, zero-padded: the field always ends in a terminator.
void writeSourceName(ByteWriter& writer, std::string_view name)
{
    const std::size_t kept = std::min(name.size(), kSourceNameSize - 1);
    writer.raw(name.substr(0, kept));
    writer.zeros(kSourceNameSize - kept);
}

// The last byte of the field is always treated as the terminator.
std::string readSourceName(ByteReader& reader, std::size_t fieldSize)
{
    // The whole field is consumed even when the name ends early, which leaves the reader at the
    // next field.
    const std::span<const uint8_t> field = reader.bytes(fieldSize).first(fieldSize - 1);
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    return std::string(field.begin(), end);
}

bool readPreambleAndIdentifier(ByteReader& reader)
{
    std::array<uint8_t, kPacketIdentifier.size()> identifier;
    const bool preambleMatches = reader.bigEndian() == kPreambleSize;
    // Read only to move on; its value is not checked.
    reader.bigEndian(); // postamble size
    reader.raw(identifier);
    return preambleMatches && identifier == kPacketIdentifier;
}

CID readCid(ByteReader& reader)
{
    CID::Bytes bytes;
    reader.raw(bytes);
    return CID(bytes);
}

std::optional<DataPacket> parseDataPacket(std::span<const uint8_t> datagram)
{
    // This one check covers all the fixed fields read below; only the slots need a second one.
    if (datagram.size() < kHeaderSize)
        return std::nullopt;
    ByteReader reader(datagram);
    DataPacket packet;
    packet.layout = Layout::Ratified;
    if (!readPreambleAndIdentifier(reader) || !layerLengthMatches(reader, datagram.size())
        || reader.bigEndian32() != kRootVectorData)
        return std::nullopt;
    packet.cid = readCid(reader);
    if (!layerLengthMatches(reader, datagram.size()) || reader.bigEndian32() != kFramingVectorData)
        return std::nullopt;
    packet.sourceName = readSourceName(reader, kSourceNameSize);
    packet.priority = reader.u8();
    packet.reserved = reader.bigEndian();
    packet.sequence = reader.u8();
    packet.options = reader.u8();
    packet.universe = reader.bigEndian();
    // Evaluation stops at the first mismatch, and the operands are reads in wire order, so they
    // cannot be rearranged.
    if (packet.reserved != 0 || !layerLengthMatches(reader, datagram.size()) || reader.u8() != kDmpVectorSetProperty
        || reader.u8() != kDmpAddressAndDataType || reader.bigEndian() != kFirstPropertyAddress
        || reader.bigEndian() != kAddressIncrement)
        return std::nullopt;
    const uint16_t propertyCount = reader.bigEndian();
    packet.startCode = reader.u8();
    if (propertyCount == 0) // no start code: nothing to read
        return std::nullopt;
    // The property count includes the start code: 513 properties are 512 slots.
    const std::size_t slotCount = propertyCount - 1u;
    // The count comes from the sender and has to be held against the bytes really received before
    // a view is made of them.
    if (kHeaderSize + slotCount > datagram.size())
        return std::nullopt;
    packet.slotData = reader.bytes(slotCount);
    return packet;
}

// The draft's layer lengths are skipped without a check, and its header has no reserved or options
// field here, so both keep their zero defaults.
std::optional<DataPacket> parseDraftPacket(std::span<const uint8_t> datagram)
{
    if (datagram.size() < kDraftHeaderSize)
        return std::nullopt;
    ByteReader reader(datagram);
    DataPacket packet;
    packet.layout = Layout::Draft;
    if (!readPreambleAndIdentifier(reader))
        return std::nullopt;
    reader.skip(2 + 4); // root flags and length, root vector
    packet.cid = readCid(reader);
    reader.skip(2); // framing flags and length
    if (reader.bigEndian32() != kFramingVectorData)
        return std::nullopt;
    packet.sourceName = readSourceName(reader, kDraftSourceNameSize);
    const uint8_t priority = reader.u8();
    packet.priority = priority == 0 ? kMultiplexedPriorityDefault : priority;
    packet.sequence = reader.u8();
    packet.universe = reader.bigEndian();
    reader.skip(2); // DMP flags and length
    if (reader.u8() != kDmpVectorSetProperty || reader.u8() != kDmpAddressAndDataType)
        return std::nullopt;
    reader.skip(1); // the draft's start code is the second byte of its first-address field
    packet.startCode = reader.u8();
    if (reader.bigEndian() != kAddressIncrement)
        return std::nullopt;
    // Unlike the ratified layout, this count is taken as the slots alone, so nothing is
    // subtracted.
    const std::size_t slotCount = reader.bigEndian();
    if (kDraftHeaderSize + slotCount > datagram.size())
        return std::nullopt;
    packet.slotData = reader.bytes(slotCount);
    return packet;
}

void setOptionBit(std::span<uint8_t> buffer, uint8_t bit, bool flag)
{
    // The options byte has index 112, so the buffer needs at least 113 bytes.
    if (buffer.size() <= kOptionsOffset)
        return;
    if (flag)
        buffer[kOptionsOffset] |= bit;
    else
        buffer[kOptionsOffset] &= uint8_t(~bit);
}

} // namespace

void writePduFlags(uint8_t* byte, bool inheritVector, bool inheritHeader, bool inheritData)
{
    *byte &= uint8_t(~kFlagBits);
    if (!inheritVector)
        *byte |= 0x40;
    if (!inheritHeader)
        *byte |= 0x20;
    if (!inheritData)
        *byte |= 0x10;
}

uint8_t* writePduLength(uint8_t* position, uint32_t length, bool inclusive)
{
    // The added amount decides the form at the limit: 4094 becomes 4095 and stays in two bytes,
    // 4095 becomes 4097 and takes three.
    if (inclusive)
        length += length + 1 < kTwoByteLengthLimit ? 1 : 2;
    // Drops an old length and an old long-form mark, so the field can be written again.
    const uint8_t flags = position[0] & kFlagBits;
    if (length < kTwoByteLengthLimit) {
        // With flags 0x70, a length of 622 (0x26E) becomes the bytes 72 6E.
        position[0] = uint8_t(flags | ((length >> 8) & 0x0F));
        position[1] = uint8_t(length);
        return position + 2;
    }
    // The long form holds 20 bits: 0x12345 with flags 0x70 becomes F1 23 45.
    position[0] = uint8_t(flags | kLengthFlag | ((length >> 16) & 0x0F));
    position[1] = uint8_t(length >> 8);
    position[2] = uint8_t(length);
    return position + 3;
}

void packDataPacket(std::span<uint8_t> buffer, const CID& cid, std::string_view sourceName, uint8_t priority,
    uint16_t reserved, uint8_t options, uint8_t startCode, uint16_t universe, uint16_t slotCount)
{
    // The slots count towards the size although they are not written, because the layer lengths
    // already announce them.
    const std::size_t packetSize = kHeaderSize + slotCount;
    if (buffer.size() < packetSize)
        return;
    ByteWriter writer(buffer);
    writer.bigEndian(kPreambleSize);
    writer.bigEndian(kPostambleSize);
    writer.raw(kPacketIdentifier);

    writeLayerFlagsAndLength(writer, packetSize);
    writer.bigEndian32(kRootVectorData);
    writer.raw(cid.bytes());

    writeLayerFlagsAndLength(writer, packetSize);
    writer.bigEndian32(kFramingVectorData);
    writeSourceName(writer, sourceName);
    writer.u8(priority);
    writer.bigEndian(reserved);
    // This byte lands at offset 111 and the options at 112, where the setters below patch them; a
    // change in field order or size has to move those constants too.
    writer.u8(0); // sequence
    writer.u8(options);
    writer.bigEndian(universe);

    writeLayerFlagsAndLength(writer, packetSize);
    writer.u8(kDmpVectorSetProperty);
    writer.u8(kDmpAddressAndDataType);
    writer.bigEndian(kFirstPropertyAddress);
    writer.bigEndian(kAddressIncrement);
    // One more than the slots, for the start code: 512 slots are announced as 513.
    writer.bigEndian(uint16_t(slotCount + 1));
    writer.u8(startCode);
}

void setOptionPreview(std::span<uint8_t> buffer, bool flag)
{
    setOptionBit(buffer, kOptionPreview, flag);
}

void setOptionTerminated(std::span<uint8_t> buffer, bool flag)
{
    setOptionBit(buffer, kOptionStreamTerminated, flag);
}

bool optionTerminated(std::span<const uint8_t> buffer)
{
    return buffer.size() <= kOptionsOffset || (buffer[kOptionsOffset] & kOptionStreamTerminated) != 0;
}

void setPacketSequence(std::span<uint8_t> buffer, uint8_t value)
{
    if (buffer.size() > kSequenceOffset)
        buffer[kSequenceOffset] = value;
}

CIPAddr universeMulticastAddress(uint16_t universe)
{
    constexpr uint32_t kMulticastBase = 0xEFFF0000; // 239.255.0.0
    CIPAddr address;
    address.setPort(kPort);
    // The universe fills the low two address bytes: universe 258 (0x0102) gives 239.255.1.2.
    address.setIPv4(kMulticastBase | universe);
    return address;
}

std::optional<DataPacket> parsePacket(std::span<const uint8_t> buffer)
{
    // The vector is read before either parser has checked its own header size, so its four bytes
    // need their own check: 22 bytes at least.
    if (buffer.size() < kRootVectorOffset + 4)
        return std::nullopt;
    // A separate reader peeks at the vector; the chosen parser starts again at the first byte.
    switch (ByteReader(buffer, kRootVectorOffset).bigEndian32()) {
    case kRootVectorData:
        return parseDataPacket(buffer);
    case kRootVectorDraft:
        return parseDraftPacket(buffer);
    default:
        return std::nullopt;
    }
}
} // namespace E131
