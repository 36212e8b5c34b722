#pragma once

#include "net/E131Packet.h"
#include "net/sACNSource.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What the sACN receiver decides about each packet of universes 1 to 3: which source it comes
// from, whether it is in order, whether the source's wait for per-channel priority is over,
// and whether the packet is used. It logs what it finds and counts the packets it uses; it
// fills no DMX buffer. Not locked: the receiver serialises calls.
class sACNSourceMonitor {
public:
    static constexpr uint16_t kFirstUniverse = 1;
    static constexpr uint16_t kLastUniverse = 3;
    static constexpr std::size_t kUniverseCount = kLastUniverse - kFirstUniverse + 1;
    static constexpr std::size_t kKeptLevelCount = 4;

    // True when the packet was used.
    bool receivePacket(std::span<const uint8_t> datagram, uint32_t now);
    bool receivePacket(const E131::DataPacket& packet, uint32_t now);
    // Drops sources whose activity timer ran out; ends per-channel priority that stopped.
    void checkSourceExpiration(uint16_t universe, uint32_t now);

    const std::vector<sACNSource>& sources(uint16_t universe) const { return sources_[universe - kFirstUniverse]; }
    bool isPreview(uint16_t universe) const { return preview_[universe - kFirstUniverse]; }
    // Used packets of universe 1 (level data and per-channel priority) and of universes 2 and 3
    // (level data); 0 for anything else.
    uint64_t usedPacketCount(uint16_t universe, uint8_t startCode) const;
    // The first slots of the last used level packet of universe 1.
    const std::array<uint8_t, kKeptLevelCount>& firstLevels() const { return firstLevels_; }

private:
    bool handleKnownSource(sACNSource& source, const E131::DataPacket& packet, uint32_t now);
    bool handleNewSource(std::vector<sACNSource>& list, const E131::DataPacket& packet, uint32_t now);
    bool use(const E131::DataPacket& packet, bool logSource);

    std::array<std::vector<sACNSource>, kUniverseCount> sources_;
    std::array<bool, kUniverseCount> preview_{};
    std::array<uint64_t, kUniverseCount> levelPackets_{};
    uint64_t perChannelPriorityPackets_ = 0;
    std::array<uint8_t, kKeptLevelCount> firstLevels_{};
};
