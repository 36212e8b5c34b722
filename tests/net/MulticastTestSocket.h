#pragma once

#include "WaitUntil.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The tests' own UDP socket on loopback, independent of the code under test: it receives the
// datagrams of one multicast group, or sends to one.
class MulticastTestSocket {
public:
    // Receives only what is sent to `group`:`port`, joined on loopback.
    static MulticastTestSocket receiver(const std::string& group, uint16_t port);
    // Sends multicast through loopback.
    static MulticastTestSocket sender();

    MulticastTestSocket(MulticastTestSocket&& other) noexcept;
    ~MulticastTestSocket();

    std::optional<std::vector<uint8_t>> receive(int timeoutMilliseconds = kPatienceMs);
    // Everything that arrives within the quiet time after the last datagram.
    std::vector<std::vector<uint8_t>> receiveUntilQuiet(int quietMilliseconds = 200);
    void sendTo(std::span<const uint8_t> datagram, const std::string& group, uint16_t port);

private:
    explicit MulticastTestSocket(int fd)
        : fd_(fd)
    {
    }
    int fd_ = -1;
};
