#pragma once

#include "remote/QTXOSCBundle.h"
#include "remote/QTXOSCMessage.h"

#include <QByteArrayView>

#include <memory>
#include <variant>

// One received UDP datagram, sorted into an OSC 1.0 message or bundle and parsed. A datagram
// that is neither, or that is cut short or malformed anywhere, is logged and has no content.
class QTXOSCPacket {
public:
    // The packet types.
    static constexpr int sizeNotMultipleOfFour = 0;
    static constexpr int message = 1;
    static constexpr int bundle = 2;
    // Neither a message nor a bundle, or a malformed one.
    static constexpr int notOSC = -1;

    // An empty packet: type 0, no content.
    QTXOSCPacket() = default;
    explicit QTXOSCPacket(QByteArrayView datagram) { parseFrom(datagram); }
    static std::shared_ptr<QTXOSCPacket> packetParsedFrom(QByteArrayView datagram);

    void parseFrom(QByteArrayView datagram);

    int type() const { return type_; }
    // The content: a message (type 1) or a bundle (type 2); nullptr otherwise.
    std::shared_ptr<const QTXOSCMessage> messageContent() const;
    std::shared_ptr<const QTXOSCBundle> bundleContent() const;

private:
    void reject(int type, const QString& reason);

    int type_ = sizeNotMultipleOfFour;
    std::variant<std::monostate, std::shared_ptr<const QTXOSCMessage>, std::shared_ptr<const QTXOSCBundle>> content_;
};
