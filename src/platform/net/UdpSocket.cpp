#include "platform/net/UdpSocket.h"

#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

UdpSocket::UdpSocket(qsizetype maximumDatagramSize, DatagramHandler handler)
    : maximumDatagramSize_(maximumDatagramSize)
    , handler_(std::move(handler))
{
}

UdpSocket::~UdpSocket()
{
    close();
}

bool UdpSocket::bind(quint16 port)
{
    close();
    descriptor_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) {
        Log::warning("UDP socket for port %u could not be created: %s", unsigned(port), std::strerror(errno));
        return false;
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log::warning("UDP port %u could not be bound: %s", unsigned(port), std::strerror(errno));
        close();
        return false;
    }
    buffer_.resize(maximumDatagramSize_);
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readDatagram(); });
    return true;
}

void UdpSocket::close()
{
    // The notifier goes first, so that no read is ever delivered for a closed (and perhaps
    // reused) descriptor. It may be the one whose signal is running now: delete it later.
    if (notifier_) {
        notifier_->setEnabled(false);
        QObject::disconnect(notifier_, nullptr, nullptr, nullptr);
        if (QCoreApplication::instance())
            notifier_->deleteLater();
        else
            delete notifier_;
        notifier_ = nullptr;
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

void UdpSocket::readDatagram()
{
    // MSG_TRUNC makes the result the datagram's full length, so a cut datagram is seen.
    const ssize_t length = ::recv(descriptor_, buffer_.data(), size_t(buffer_.size()), MSG_TRUNC);
    if (length < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            Log::warning("UDP read failed: %s", std::strerror(errno));
        return;
    }
    if (length == 0) {
        Log::warning("Empty UDP datagram dropped");
        return;
    }
    if (length > maximumDatagramSize_) {
        Log::warning("UDP datagram of %lld bytes dropped: longer than %lld bytes", static_cast<long long>(length),
            static_cast<long long>(maximumDatagramSize_));
        return;
    }
    // A copy, because the handler may end this socket's owner.
    const DatagramHandler handler = handler_;
    handler(QByteArray(buffer_.constData(), qsizetype(length)));
}
