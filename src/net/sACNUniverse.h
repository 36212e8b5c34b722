#pragma once

#include "net/CID.h"
#include "net/CIPAddr.h"
#include "net/E131Packet.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// One output universe: the packet it sends (built once, then only the slots, the sequence
// number and the options change) and its sequence counter. Not locked: its owner locks.
class sACNUniverse {
public:
    static constexpr std::size_t kSlotCount = E131::kUniverseSlots;

    // Packs a fresh packet with all slots zero; the sequence starts again at 0.
    void pack(const CID& cid, std::string_view sourceName, uint8_t priority, uint16_t number);

    uint16_t number() const { return number_; }
    CIPAddr destination() const { return E131::universeMulticastAddress(number_); }
    std::span<uint8_t, kSlotCount> dmxSlots() { return std::span(psend_).subspan<E131::kHeaderSize, kSlotCount>(); }
    std::span<const uint8_t, kSlotCount> dmxSlots() const
    {
        return std::span(psend_).subspan<E131::kHeaderSize, kSlotCount>();
    }
    void setStreamTerminated(bool terminated) { E131::setOptionTerminated(psend_, terminated); }

    // Writes the next sequence number into the packet and returns the packet to send. After
    // the first wrap the counter skips 0.
    std::span<const uint8_t> stampNextPacket();

private:
    std::array<uint8_t, E131::kFullPacketSize> psend_{};
    uint16_t number_ = 0;
    uint8_t sequence_ = 0;
};
