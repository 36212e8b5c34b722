#pragma once

#include "net/CIPAddr.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

// The sender's UDP socket. Multicast leaves only through the chosen interface, with a
// time-to-live of 20. Send failures are counted and logged, never dropped silently.
class sACNStreamServer {
public:
    static constexpr int kMulticastTTL = 20;

    sACNStreamServer() = default;
    ~sACNStreamServer();
    sACNStreamServer(const sACNStreamServer&) = delete;
    sACNStreamServer& operator=(const sACNStreamServer&) = delete;

    // False (and logged) when the socket cannot be made or pointed at the interface.
    bool open(const std::string& interfaceName);
    void close();
    bool isOpen() const { return msocket_ >= 0; }

    bool send(std::span<const uint8_t> packet, const CIPAddr& destination);
    uint64_t sendErrorCount() const { return sendErrors_; }

private:
    int msocket_ = -1;
    std::atomic<uint64_t> sendErrors_ = 0;
    bool failing_ = false; // the last send failed: log only the first of a run
};
