#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <memory>

class QSocketNotifier;

// An IPv4 UDP socket whose datagrams are read on the main loop, one per readable event. A
// datagram longer than the maximum size, an empty one and a failed read are dropped (and
// logged) and never reach the handler.
class UdpSocket {
public:
    using DatagramHandler = std::function<void(const QByteArray& datagram)>;

    UdpSocket(qsizetype maximumDatagramSize, DatagramHandler handler);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to the wildcard address and port (main thread). False, logged, when the socket
    // cannot be made or bound; the socket is then closed.
    bool bind(quint16 port);
    bool isOpen() const { return descriptor_ >= 0; }
    // Stops reading, then closes the descriptor; the handler is not called afterwards.
    void close();

private:
    void readDatagram();

    const qsizetype maximumDatagramSize_;
    DatagramHandler handler_;
    QByteArray buffer_;
    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
