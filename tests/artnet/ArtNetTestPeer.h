/*
 * Builds and recognises ArtDmx datagrams from raw bytes, so a test can play the other side without
 * using the node's own packet code.
 */
#pragma once

#include "UdpTestSocket.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// The next ArtDmx that reaches `socket` within `timeoutMs`, skipping other Art-Net packets.
inline std::optional<std::vector<uint8_t>> nextArtDmx(const UdpTestSocket& socket, int timeoutMs = kPatienceMs)
{
    // The deadline is fixed once: packets that are skipped use up the waiting time and do not
    // restart it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        auto datagram = socket.receive(static_cast<int>(left.count()));
        // The size is tested before bytes 8 and 9 are read; they hold opcode 0x5000, low byte
        // first.
        if (datagram && datagram->size() > 9 && (*datagram)[8] == 0x00 && (*datagram)[9] == 0x50)
            return datagram;
    }
}

// An ArtDmx of `data` on universe `subUni` (net 0).
inline std::vector<uint8_t> artDmxPacket(uint8_t subUni, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0x00, 0x0E, 0, 0, subUni, 0,
        uint8_t(data.size() >> 8), uint8_t(data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}
