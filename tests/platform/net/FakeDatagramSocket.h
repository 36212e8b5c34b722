#pragma once

#include "platform/net/DatagramSocket.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// An in-memory datagram socket for protocol tests: the test delivers datagrams, reads what was
// sent and can make sends or receives fail. Thread-safe, since the code under test may read on
// a thread of its own; an empty receive waits for a delivery up to its timeout, as a real one.
class FakeDatagramSocket final : public DatagramSocket {
public:
    using Bytes = std::vector<uint8_t>;
    struct Sent {
        Bytes datagram;
        Endpoint destination;
    };

    bool open() override;
    bool bind(uint16_t port, Sharing sharing) override;
    bool enableBroadcast() override;
    bool setMulticastInterface(unsigned interfaceIndex, int timeToLive) override;
    bool joinGroup(uint32_t group, unsigned interfaceIndex) override;
    void close() override;
    bool isOpen() const override;
    int descriptor() const override;
    std::error_code sendTo(std::span<const uint8_t> datagram, Endpoint destination) override;
    ReceiveResult receive(std::span<uint8_t> buffer, int timeoutMs) override;
    void watchReadable(std::function<void()> handler) override;

    // Queues a datagram; a watching owner is called (on this thread) until it has read them all.
    void deliver(Bytes datagram, Endpoint from);
    // A set error makes every later send (receive) fail with it; an empty one heals.
    void setSendError(std::error_code error);
    void setReceiveError(std::error_code error);

    std::vector<Sent> sent() const;
    int receiveCalls() const;
    std::optional<uint16_t> boundPort() const;
    bool broadcastEnabled() const;
    std::vector<uint32_t> joinedGroups() const;
    // The interface index and time-to-live of outgoing multicast, once set.
    std::optional<std::pair<unsigned, int>> multicastInterface() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable delivered_;
    bool open_ = false;
    std::optional<uint16_t> boundPort_;
    bool broadcast_ = false;
    std::vector<uint32_t> groups_;
    std::optional<std::pair<unsigned, int>> multicastInterface_;
    std::deque<std::pair<Bytes, Endpoint>> queue_;
    std::vector<Sent> sent_;
    std::error_code sendError_;
    std::error_code receiveError_;
    int receiveCalls_ = 0;
    std::function<void()> readableHandler_;
};
