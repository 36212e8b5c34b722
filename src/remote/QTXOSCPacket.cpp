#include "remote/QTXOSCPacket.h"

#include "platform/foundation/Log.h"

namespace {
constexpr QByteArrayView bundleMarker("#bundle");
}

std::shared_ptr<QTXOSCPacket> QTXOSCPacket::packetParsedFrom(QByteArrayView datagram)
{
    return std::make_shared<QTXOSCPacket>(datagram);
}

void QTXOSCPacket::parseFrom(QByteArrayView datagram)
{
    content_ = {};
    const qsizetype size = datagram.size();
    if (size % 4 != 0) {
        reject(sizeNotMultipleOfFour,
            QString::asprintf("size is not a multiple of 4. %d mod 4 = %d", int(size), int(size % 4)));
        return;
    }
    QString error;
    if (datagram.startsWith(bundleMarker)) {
        if (auto parsed = QTXOSCBundle::bundleParsedFrom(datagram, &error)) {
            type_ = bundle;
            content_ = std::shared_ptr<const QTXOSCBundle>(std::move(parsed));
            return;
        }
    } else if (datagram.startsWith('/')) {
        if (auto parsed = QTXOSCMessage::messageParsedFrom(datagram, &error)) {
            type_ = message;
            content_ = std::shared_ptr<const QTXOSCMessage>(std::move(parsed));
            return;
        }
    } else {
        error = QStringLiteral("neither a message nor a bundle");
    }
    reject(notOSC, error + u'.');
}

std::shared_ptr<const QTXOSCMessage> QTXOSCPacket::messageContent() const
{
    const auto* parsed = std::get_if<std::shared_ptr<const QTXOSCMessage>>(&content_);
    return parsed ? *parsed : nullptr;
}

std::shared_ptr<const QTXOSCBundle> QTXOSCPacket::bundleContent() const
{
    const auto* parsed = std::get_if<std::shared_ptr<const QTXOSCBundle>>(&content_);
    return parsed ? *parsed : nullptr;
}

void QTXOSCPacket::reject(int type, const QString& reason)
{
    type_ = type;
    Log::warning(QStringLiteral("Not a valid OSC packet: %1").arg(reason));
}
