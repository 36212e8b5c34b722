#pragma once

#include "net/CIPAddr.h"
#include "platform/net/DatagramSocket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The sender's UDP socket. Multicast leaves only through the chosen interface, with a
// time-to-live of 20. Send failures are counted, and logged by the socket once per run.
class sACNStreamServer {
public:
    static constexpr int kMulticastTTL = 20;

    sACNStreamServer();
    explicit sACNStreamServer(std::unique_ptr<DatagramSocket> socket);
    ~sACNStreamServer();
    sACNStreamServer(const sACNStreamServer&) = delete;
    sACNStreamServer& operator=(const sACNStreamServer&) = delete;

    // False (and logged) when the socket cannot be made or pointed at the interface.
    bool open(const std::string& interfaceName);
    void close();
    bool isOpen() const { return socket_->isOpen(); }

    bool send(std::span<const uint8_t> packet, const CIPAddr& destination);
    uint64_t sendErrorCount() const { return sendErrors_; }

private:
    const std::unique_ptr<DatagramSocket> socket_;
    std::atomic<uint64_t> sendErrors_ = 0;
};
