#pragma once

#include "platform/foundation/ArchiveClassRegistry.h"
#include "remote/QTXOSCBundle.h"
#include "remote/QTXOSCMessage.h"

#include <QByteArrayView>

#include <memory>
#include <variant>

// One received UDP datagram, sorted into an OSC 1.0 message or bundle and parsed. A datagram
// that is neither, or that is cut short or malformed anywhere, is logged and has no content.
class QTXOSCPacket : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOSCPacket";

    // The packet types.
    static constexpr int kSizeNotMultipleOfFour = 0;
    static constexpr int kMessage = 1;
    static constexpr int kBundle = 2;
    // Neither a message nor a bundle, or a malformed one.
    static constexpr int kNotOSC = -1;

    // An empty packet: type 0, no content.
    QTXOSCPacket() = default;
    explicit QTXOSCPacket(QByteArrayView datagram) { parseFrom(datagram); }
    // The same parse, but a rejection's reason is handed back instead of logged (input that
    // may arrive in floods is logged by its reader, a line a second).
    QTXOSCPacket(QByteArrayView datagram, QString& rejection);
    static std::shared_ptr<QTXOSCPacket> packetParsedFrom(QByteArrayView datagram);

    void parseFrom(QByteArrayView datagram);

    int type() const { return type_; }
    // The content: a message (type 1) or a bundle (type 2); nullptr otherwise.
    std::shared_ptr<const QTXOSCMessage> messageContent() const;
    std::shared_ptr<const QTXOSCBundle> bundleContent() const;

    QString archiveClassName() const override { return QString::fromLatin1(kArchiveClassName); }
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    // A packet whose archived content does not fit its type reads back as type -1 without
    // content.
    static std::shared_ptr<QTXOSCPacket> decode(KeyedUnarchiver& unarchiver);
    // The classes an archive of OSC packets may hold.
    static ArchiveClassRegistry archiveClasses();

private:
    void reject(int type, const QString& reason);

    int type_ = kSizeNotMultipleOfFour;
    QString* rejection_ = nullptr; // while a quiet parse runs
    std::variant<std::monostate, std::shared_ptr<const QTXOSCMessage>, std::shared_ptr<const QTXOSCBundle>> content_;
};
