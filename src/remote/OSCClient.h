#pragma once

#include "platform/net/DatagramSocket.h"
#include "platform/net/ServiceAdvertiser.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The OSC input service. It reads the OSC datagrams that arrive on a UDP port on the main
// loop, parses each one and posts the result on the default notification centre; it also
// advertises the port over mDNS so that OSC controllers can find the console. Nothing is ever
// sent back. An empty datagram and one longer than the maximum size are dropped (and logged).
// Create, use and release it on the main thread.
class OSCClient {
public:
    // Object: std::shared_ptr<const QTXOSCMessage>, the message of one datagram.
    static const QString messageReadCompletionNotification;
    // Object: std::shared_ptr<const QTXOSCBundle>, the bundle of one datagram.
    static const QString bundleReadCompletionNotification;
    static const QString serviceType;
    static constexpr qsizetype maximumDatagramSize = 65504;

    // Opens the input on port (1 to 65535) and advertises it. A port that is out of range or
    // cannot be bound is logged: the service then neither runs nor is advertised.
    explicit OSCClient(int port);
    OSCClient(int port, std::unique_ptr<DatagramSocket> socket);
    ~OSCClient();
    OSCClient(const OSCClient&) = delete;
    OSCClient& operator=(const OSCClient&) = delete;

    // Whether datagrams are being read.
    bool isRunning() const { return socket_->isOpen(); }
    // Whether the service is being advertised (or publication is under way).
    bool isAdvertised() const { return netService_ != nullptr; }

    // "<device name> (Ostrella)", the name the input is advertised under.
    static QString serviceName(const QString& deviceName);

    // From the advertiser: publication failed, so the input closes and stays off until a new
    // service is created.
    void netServiceDidNotPublish(int error);
    // Advertising ended; input goes on.
    void netServiceDidStop();

private:
    bool openSocket(quint16 port);
    void readDatagram();
    void handleDatagram(const QByteArray& datagram);

    const std::unique_ptr<DatagramSocket> socket_;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<ServiceAdvertiser> netService_;
};
