#include "net/E131Packet.h"

#include <algorithm>
#include <cstring>

namespace e131 {

namespace {

constexpr uint16_t kPreambleSize = 0x0010;
constexpr uint8_t kPacketIdentifier[12] = { 'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0 };
constexpr uint32_t kRootVectorData = 4;
constexpr uint32_t kRootVectorDraft = 3;
constexpr uint32_t kFramingVectorData = 2;
constexpr uint8_t kDmpVectorSetProperty = 0x02;
constexpr uint8_t kDmpAddressAndDataType = 0xA1;
constexpr uint16_t kAddressIncrement = 1;
constexpr uint8_t kMultiplexedPriorityDefault = 100;

constexpr uint32_t kTwoByteLengthLimit = 0x1000;
constexpr uint8_t kLengthFlag = 0x80;
constexpr uint8_t kFlagBits = 0x70;

// Length fields count from the flags of their own layer to the end of the packet.
constexpr std::size_t kRootLayerStart = 16;
constexpr std::size_t kFramingLayerStart = 38;
constexpr std::size_t kDmpLayerStart = 115;

// Offsets of the draft layout (only ever read).
constexpr std::size_t kDraftHeaderSize = 90;
constexpr std::size_t kDraftSourceNameSize = 32;

uint16_t read_u16_be(const uint8_t* buffer)
{
    return uint16_t(buffer[0] << 8 | buffer[1]);
}

void write_u16_be(uint8_t* buffer, uint16_t value)
{
    buffer[0] = uint8_t(value >> 8);
    buffer[1] = uint8_t(value);
}

std::string readSourceName(const uint8_t* field, std::size_t fieldSize)
{
    // The last byte of the field is always treated as the terminator.
    const auto* end = std::find(field, field + fieldSize - 1, uint8_t(0));
    return std::string(reinterpret_cast<const char*>(field), reinterpret_cast<const char*>(end));
}

bool hasCommonHeader(std::span<const uint8_t> buffer)
{
    return read_u16_be(&buffer[0]) == kPreambleSize
        && std::memcmp(&buffer[4], kPacketIdentifier, sizeof kPacketIdentifier) == 0
        && read_u32_be(&buffer[40]) == kFramingVectorData;
}

std::optional<DataPacket> parse_data_packet(std::span<const uint8_t> buffer)
{
    if (buffer.size() < kHeaderSize || !hasCommonHeader(buffer) || read_u16_be(&buffer[109]) != 0
        || buffer[117] != kDmpVectorSetProperty || buffer[118] != kDmpAddressAndDataType
        || read_u16_be(&buffer[119]) != 0 || read_u16_be(&buffer[121]) != kAddressIncrement)
        return std::nullopt;
    const uint16_t propertyCount = read_u16_be(&buffer[123]);
    if (propertyCount == 0) // no start code: nothing to read
        return std::nullopt;
    const std::size_t slotCount = propertyCount - 1u;
    if (kHeaderSize + slotCount > buffer.size())
        return std::nullopt;
    DataPacket packet;
    packet.layout = Layout::Ratified;
    packet.cid.setBytes(buffer.subspan<22, CID::kSize>());
    packet.sourceName = readSourceName(&buffer[44], kSourceNameSize);
    packet.priority = buffer[108];
    packet.reserved = read_u16_be(&buffer[109]);
    packet.sequence = buffer[kSequenceOffset];
    packet.options = buffer[kOptionsOffset];
    packet.universe = read_u16_be(&buffer[113]);
    packet.startCode = buffer[125];
    packet.slotData = buffer.subspan(kHeaderSize, slotCount);
    return packet;
}

std::optional<DataPacket> parse_draft_packet(std::span<const uint8_t> buffer)
{
    if (buffer.size() < kDraftHeaderSize || !hasCommonHeader(buffer) || buffer[82] != kDmpVectorSetProperty
        || buffer[83] != kDmpAddressAndDataType || read_u16_be(&buffer[86]) != kAddressIncrement)
        return std::nullopt;
    const std::size_t slotCount = read_u16_be(&buffer[88]);
    if (kDraftHeaderSize + slotCount > buffer.size())
        return std::nullopt;
    DataPacket packet;
    packet.layout = Layout::Draft;
    packet.cid.setBytes(buffer.subspan<22, CID::kSize>());
    packet.sourceName = readSourceName(&buffer[44], kDraftSourceNameSize);
    packet.priority = buffer[76] == 0 ? kMultiplexedPriorityDefault : buffer[76];
    packet.sequence = buffer[77];
    packet.universe = read_u16_be(&buffer[78]);
    packet.startCode = buffer[85];
    packet.slotData = buffer.subspan(kDraftHeaderSize, slotCount);
    return packet;
}

void setOptionBit(std::span<uint8_t> buffer, uint8_t bit, bool flag)
{
    if (buffer.size() <= kOptionsOffset)
        return;
    if (flag)
        buffer[kOptionsOffset] |= bit;
    else
        buffer[kOptionsOffset] &= uint8_t(~bit);
}

} // namespace

void write_u32_be(uint8_t* buffer, uint32_t value)
{
    buffer[0] = uint8_t(value >> 24);
    buffer[1] = uint8_t(value >> 16);
    buffer[2] = uint8_t(value >> 8);
    buffer[3] = uint8_t(value);
}

uint32_t read_u32_be(const uint8_t* buffer)
{
    return uint32_t(buffer[0]) << 24 | uint32_t(buffer[1]) << 16 | uint32_t(buffer[2]) << 8 | buffer[3];
}

void write_pdu_flags(uint8_t* byte, bool inheritVector, bool inheritHeader, bool inheritData)
{
    *byte &= uint8_t(~kFlagBits);
    if (!inheritVector)
        *byte |= 0x40;
    if (!inheritHeader)
        *byte |= 0x20;
    if (!inheritData)
        *byte |= 0x10;
}

uint8_t* write_pdu_length(uint8_t* position, uint32_t length, bool inclusive)
{
    if (inclusive)
        length += length + 1 < kTwoByteLengthLimit ? 1 : 2;
    const uint8_t flags = position[0] & kFlagBits;
    if (length < kTwoByteLengthLimit) {
        position[0] = uint8_t(flags | ((length >> 8) & 0x0F));
        position[1] = uint8_t(length);
        return position + 2;
    }
    position[0] = uint8_t(flags | kLengthFlag | ((length >> 16) & 0x0F));
    position[1] = uint8_t(length >> 8);
    position[2] = uint8_t(length);
    return position + 3;
}

void pack_data_packet(std::span<uint8_t> buffer, const CID& cid, std::string_view sourceName, uint8_t priority,
    uint16_t reserved, uint8_t options, uint8_t startCode, uint16_t universe, uint16_t slotCount)
{
    const std::size_t packetSize = kHeaderSize + slotCount;
    if (buffer.size() < packetSize)
        return;
    uint8_t* p = buffer.data();
    const auto writeLayerHeader = [&](std::size_t layerStart) {
        write_pdu_flags(&p[layerStart], false, false, false);
        write_pdu_length(&p[layerStart], uint32_t(packetSize - layerStart), false);
    };

    write_u16_be(&p[0], kPreambleSize);
    write_u16_be(&p[2], 0); // postamble size
    std::memcpy(&p[4], kPacketIdentifier, sizeof kPacketIdentifier);
    writeLayerHeader(kRootLayerStart);
    write_u32_be(&p[18], kRootVectorData);
    cid.copyBytes(buffer.subspan<22, CID::kSize>());

    writeLayerHeader(kFramingLayerStart);
    write_u32_be(&p[40], kFramingVectorData);
    std::fill_n(&p[44], kSourceNameSize, 0);
    std::memcpy(&p[44], sourceName.data(), std::min(sourceName.size(), kSourceNameSize));
    p[44 + kSourceNameSize - 1] = 0;
    p[108] = priority;
    write_u16_be(&p[109], reserved);
    p[kSequenceOffset] = 0;
    p[kOptionsOffset] = options;
    write_u16_be(&p[113], universe);

    writeLayerHeader(kDmpLayerStart);
    p[117] = kDmpVectorSetProperty;
    p[118] = kDmpAddressAndDataType;
    write_u16_be(&p[119], 0); // first property address
    write_u16_be(&p[121], kAddressIncrement);
    write_u16_be(&p[123], uint16_t(slotCount + 1));
    p[125] = startCode;
}

void set_option_preview(std::span<uint8_t> buffer, bool flag)
{
    setOptionBit(buffer, kOptionPreview, flag);
}

void set_option_terminated(std::span<uint8_t> buffer, bool flag)
{
    setOptionBit(buffer, kOptionStreamTerminated, flag);
}

bool option_terminated(std::span<const uint8_t> buffer)
{
    return buffer.size() <= kOptionsOffset || (buffer[kOptionsOffset] & kOptionStreamTerminated) != 0;
}

void set_packet_sequence(std::span<uint8_t> buffer, uint8_t value)
{
    if (buffer.size() > kSequenceOffset)
        buffer[kSequenceOffset] = value;
}

CIPAddr universe_multicast_address(uint16_t universe)
{
    constexpr uint32_t kMulticastBase = 0xEFFF0000; // 239.255.0.0
    CIPAddr address;
    address.setPort(kPort);
    address.setIPv4(kMulticastBase | universe);
    return address;
}

std::optional<DataPacket> parse_packet(std::span<const uint8_t> buffer)
{
    constexpr std::size_t kRootVectorEnd = 22;
    if (buffer.size() < kRootVectorEnd)
        return std::nullopt;
    switch (read_u32_be(&buffer[18])) {
    case kRootVectorData:
        return parse_data_packet(buffer);
    case kRootVectorDraft:
        return parse_draft_packet(buffer);
    default:
        return std::nullopt;
    }
}
} // namespace e131
