#pragma once

#include "platform/net/DatagramSocket.h"
#include "platform/net/FailureRunLog.h"

#include <string>

class QSocketNotifier;

// The program's datagram socket over the system's IPv4 UDP sockets. Setup failures are
// logged with their cause; send and receive failures once per run of them. Open and close on
// the owner's thread; sends and receives may then come from other threads. Datagrams are
// watched on the main loop.
class UdpSocket final : public DatagramSocket {
public:
    // `name` starts every line it logs, as in "Art-Net".
    explicit UdpSocket(std::string name);
    ~UdpSocket() override;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool open() override;
    bool bind(uint16_t port, Sharing sharing) override;
    bool enableBroadcast() override;
    bool setMulticastInterface(unsigned interfaceIndex, int timeToLive) override;
    bool joinGroup(uint32_t group, unsigned interfaceIndex) override;
    void close() override;
    bool isOpen() const override { return descriptor_ >= 0; }
    int descriptor() const override { return descriptor_; }

    std::error_code sendTo(std::span<const uint8_t> datagram, Endpoint destination) override;
    ReceiveResult receive(std::span<uint8_t> buffer, int timeoutMs) override;
    void watchReadable(std::function<void()> handler) override;

private:
    bool setOption(int level, int option, const void* value, unsigned size, const char* what);
    bool setupFailed(const char* what);
    ReceiveResult receiveFailed(std::error_code error);
    void stopWatching();

    const std::string name_;
    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    FailureRunLog sendFailures_;
    FailureRunLog receiveFailures_;
};
