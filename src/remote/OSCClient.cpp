#include "remote/OSCClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/DeviceName.h"
#include "remote/QTXOSCPacket.h"

const QString OSCClient::messageReadCompletionNotification = QStringLiteral("OSCMessageReadCompletionNotification");
const QString OSCClient::bundleReadCompletionNotification = QStringLiteral("OSCBundleReadCompletionNotification");
const QString OSCClient::serviceType = QStringLiteral("_osc._udp");

namespace {
constexpr int highestPort = 65535;
}

OSCClient::OSCClient(int port)
    : socket_(maximumDatagramSize, [this](const QByteArray& datagram) { handleDatagram(datagram); })
{
    if (port < 1 || port > highestPort) {
        Log::warning("OSC input not started: port %d is not between 1 and %d", port, highestPort);
        return;
    }
    if (!socket_.bind(quint16(port)))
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
    socket_.close();
    netService_.reset();
}

void OSCClient::netServiceDidStop()
{
    netService_.reset();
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
