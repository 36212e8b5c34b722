#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads sACN datagrams with Wireshark's dissector (Debian's tshark) instead of our parser:
// the datagrams go into a pcap file as UDP over IPv4 on loopback, and tshark prints the
// fields it found in each.
class TsharkSacnReader {
public:
    struct DataPacket {
        std::string universe;
        std::string priority;
        std::string sequence;
        std::string sourceName;
        std::vector<uint8_t> slotValues;
    };

    static bool available();
    // One packet per datagram, in order; nothing when tshark fails (its output is reported
    // as a test failure).
    static std::optional<std::vector<DataPacket>> read(
        const std::vector<std::vector<uint8_t>>& datagrams, const QString& folder);
};
