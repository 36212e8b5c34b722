#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <span>

// The node's UDP socket on the Art-Net port: bound to every local address so that broadcasts
// arrive, allowed to broadcast, and shared with other Art-Net programs on the machine that
// also ask for it (SO_REUSEADDR); one that holds the port exclusively makes open() fail.
class ArtNetSocket {
public:
    ArtNetSocket() = default;
    ~ArtNetSocket();
    ArtNetSocket(const ArtNetSocket&) = delete;
    ArtNetSocket& operator=(const ArtNetSocket&) = delete;

    bool open(uint16_t port);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    bool sendTo(std::span<const uint8_t> datagram, in_addr address, uint16_t port) const;
    // Waits at most `timeoutMs` (0: not at all) for the first datagram, then hands every
    // datagram already queued (at most `limit`) to `handle`. Datagrams longer than any
    // Art-Net packet the node takes in are dropped. Returns false on a socket error.
    using Handler = std::function<void(std::span<const uint8_t> datagram, in_addr from)>;
    bool receive(int timeoutMs, int limit, const Handler& handle) const;

private:
    int fd_ = -1;
};
