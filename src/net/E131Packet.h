#pragma once

#include "net/CID.h"
#include "net/CIPAddr.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The E1.31 data packet (2009 layout: root, framing and DMP layers) as bytes, and the draft
// layout that older sources still send. Pure functions: no sockets, no clocks.
namespace E131 {

constexpr std::size_t kHeaderSize = 126; // bytes before the first slot
constexpr std::size_t kUniverseSlots = 512;
constexpr std::size_t kFullPacketSize = kHeaderSize + kUniverseSlots;
constexpr std::size_t kSourceNameSize = 64;
constexpr std::size_t kSequenceOffset = 111;
constexpr std::size_t kOptionsOffset = 112;
constexpr uint8_t kOptionPreview = 0x80;
constexpr uint8_t kOptionStreamTerminated = 0x40;
constexpr uint8_t kStartCodeLevels = 0x00;
constexpr uint8_t kStartCodePerChannelPriority = 0xDD;
constexpr uint16_t kPort = 5568;

// Keeps bit 7 and the low nibble (length bits), sets bits 6/5/4 for a vector/header/data that
// is not inherited.
void writePduFlags(uint8_t* byte, bool inheritVector, bool inheritHeader, bool inheritData);
// Writes the length after the flag bits already in position[0]; returns the position behind it.
uint8_t* writePduLength(uint8_t* position, uint32_t length, bool inclusive);

// Writes the header (bytes 0..125) into a zeroed buffer; the slots are left alone. A buffer
// shorter than header plus slots is left untouched.
void packDataPacket(std::span<uint8_t> buffer, const CID& cid, std::string_view sourceName, uint8_t priority,
    uint16_t reserved, uint8_t options, uint8_t startCode, uint16_t universe, uint16_t slotCount);

// Option and sequence setters on a packed packet; a buffer too short for the field is ignored
// (and counts as terminated).
void setOptionPreview(std::span<uint8_t> buffer, bool flag);
void setOptionTerminated(std::span<uint8_t> buffer, bool flag);
bool optionTerminated(std::span<const uint8_t> buffer);
void setPacketSequence(std::span<uint8_t> buffer, uint8_t value);

CIPAddr universeMulticastAddress(uint16_t universe);

enum class Layout { Draft, Ratified };

struct DataPacket {
    Layout layout = Layout::Ratified;
    CID cid;
    std::string sourceName;
    uint8_t priority = 0;
    uint8_t startCode = 0;
    uint16_t reserved = 0;
    uint8_t sequence = 0;
    uint8_t options = 0;
    uint16_t universe = 0;
    std::span<const uint8_t> slotData; // points into the parsed buffer
};

// A complete data packet of either layout, or nothing for anything else.
std::optional<DataPacket> parsePacket(std::span<const uint8_t> buffer);

} // namespace E131
