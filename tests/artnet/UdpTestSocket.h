#pragma once

#include "WaitUntil.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A plain UDP socket for tests that play an independent Art-Net peer on loopback.
class UdpTestSocket {
public:
    // Binds `address`:`port` (port 0: any), sharing the port with the node under test.
    UdpTestSocket(const std::string& address, uint16_t port);
    ~UdpTestSocket();
    UdpTestSocket(const UdpTestSocket&) = delete;
    UdpTestSocket& operator=(const UdpTestSocket&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool sendTo(std::span<const uint8_t> datagram, const std::string& address, uint16_t port) const;
    // The next datagram, or nothing after `timeoutMs`.
    std::optional<std::vector<uint8_t>> receive(int timeoutMs = kPatienceMs) const;
    // Every datagram that arrives within `timeoutMs`.
    std::vector<std::vector<uint8_t>> receiveAll(int timeoutMs) const;

private:
    int fd_ = -1;
};
