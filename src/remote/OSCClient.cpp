#include "remote/OSCClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/DeviceName.h"
#include "platform/net/UdpSocket.h"
#include "remote/QTXOSCPacket.h"

const QString OSCClient::messageReadCompletionNotification = QStringLiteral("OSCMessageReadCompletionNotification");
const QString OSCClient::bundleReadCompletionNotification = QStringLiteral("OSCBundleReadCompletionNotification");
const QString OSCClient::serviceType = QStringLiteral("_osc._udp");

namespace {
constexpr int highestPort = 65535;
}

OSCClient::OSCClient(int port)
    : OSCClient(port, std::make_unique<UdpSocket>("OSC input"))
{
}

OSCClient::OSCClient(int port, std::unique_ptr<DatagramSocket> socket)
    : socket_(std::move(socket))
{
    if (port < 1 || port > highestPort) {
        Log::warning("OSC input not started: port %d is not between 1 and %d", port, highestPort);
        return;
    }
    if (!openSocket(quint16(port)))
        return;
    netService_ = std::make_unique<ServiceAdvertiser>(serviceType, serviceName(DeviceName::userVisible()),
        quint16(port),
        ServiceAdvertiser::Delegate {
            [this](int error) { netServiceDidNotPublish(error); },
            [this] { netServiceDidStop(); },
        });
    if (!netService_->publish())
        netService_.reset();
}

OSCClient::~OSCClient() = default;

QString OSCClient::serviceName(const QString& deviceName)
{
    return QStringLiteral("%1 (Ostrella)").arg(DeviceName::forServices(deviceName));
}

void OSCClient::netServiceDidNotPublish(int error)
{
    Log::warning("OSC input closed: its service could not be advertised (error %d)", error);
    socket_->close();
    netService_.reset();
}

void OSCClient::netServiceDidStop()
{
    netService_.reset();
}

bool OSCClient::openSocket(quint16 port)
{
    if (!socket_->open() || !socket_->bind(port, DatagramSocket::Sharing::Exclusive)) {
        socket_->close();
        return false;
    }
    buffer_.resize(std::size_t(maximumDatagramSize));
    socket_->watchReadable([this] { readDatagram(); });
    return true;
}

void OSCClient::readDatagram()
{
    const DatagramSocket::ReceiveResult result = socket_->receive(buffer_, 0);
    if (result.status == DatagramSocket::ReceiveStatus::TooLong)
        Log::warning("UDP datagram of %zu bytes dropped: longer than %lld bytes", result.length,
            static_cast<long long>(maximumDatagramSize));
    else if (result.status == DatagramSocket::ReceiveStatus::Received && result.length == 0)
        Log::warning("Empty UDP datagram dropped");
    else if (result.status == DatagramSocket::ReceiveStatus::Received)
        handleDatagram(QByteArray(reinterpret_cast<const char*>(buffer_.data()), qsizetype(result.length)));
}

void OSCClient::handleDatagram(const QByteArray& datagram)
{
    const QTXOSCPacket packet(datagram);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (const auto message = packet.messageContent())
        center.post(messageReadCompletionNotification, message, this);
    else if (const auto bundle = packet.bundleContent())
        center.post(bundleReadCompletionNotification, bundle, this);
}
