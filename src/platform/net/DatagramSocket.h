#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <system_error>

// An IPv4 UDP socket as the protocol code sees it: the program hands in a UdpSocket, tests an
// in-memory fake. Addresses and ports are in host byte order. A setup call that fails returns
// false and has logged why; the caller then closes the socket.
class DatagramSocket {
public:
    struct Endpoint {
        uint32_t address = 0;
        uint16_t port = 0;
        bool operator==(const Endpoint&) const = default;
    };
    // SharedPort lets other programs on the machine that also ask for it bind the same port.
    enum class Sharing { Exclusive, SharedPort };
    enum class ReceiveStatus { Received, TooLong, TimedOut, Failed };
    struct ReceiveResult {
        ReceiveStatus status = ReceiveStatus::TimedOut;
        // The datagram's whole length: past the buffer's end when it was too long.
        std::size_t length = 0;
        Endpoint from;
        std::error_code error;
    };

    virtual ~DatagramSocket() = default;

    // Makes a new socket (closing the one before).
    virtual bool open() = 0;
    // Binds the wildcard address.
    virtual bool bind(uint16_t port, Sharing sharing) = 0;
    virtual bool enableBroadcast() = 0;
    // Multicast leaves through the interface with this index and time-to-live.
    virtual bool setMulticastInterface(unsigned interfaceIndex, int timeToLive) = 0;
    virtual bool joinGroup(uint32_t group, unsigned interfaceIndex) = 0;
    // Also stops watching; closing leaves every group.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The descriptor of an open socket, else -1.
    virtual int descriptor() const = 0;

    // Empty when the whole datagram left.
    virtual std::error_code sendTo(std::span<const uint8_t> datagram, Endpoint destination) = 0;
    // Waits at most `timeoutMs` (0: not at all) for one datagram and copies it into `buffer`.
    virtual ReceiveResult receive(std::span<uint8_t> buffer, int timeoutMs) = 0;
    // Calls `handler` on the main loop while a datagram waits; an empty handler stops that.
    virtual void watchReadable(std::function<void()> handler) = 0;
};
