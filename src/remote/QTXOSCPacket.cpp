/*
 * Sorts a datagram by its size and first bytes, has the message or bundle class parse it, and
 * keeps a type number with the matching content. parseFrom drops the old content first, then
 * either sets both members or ends in reject, which sets only the type. While the two-argument
 * constructor runs, rejection_ sends the reason to the caller's string; otherwise it is logged.
 * Archiving writes type and content side by side, and decode takes the content only when the two
 * agree.
 */
#include "remote/QTXOSCPacket.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"

namespace {
// The view leaves out the literal's NUL, so 7 bytes are compared and the eighth byte of the
// datagram is not looked at here.
constexpr QByteArrayView bundleMarker("#bundle");

constexpr char16_t kTypeKey[] = u"OSCPacketType";
constexpr char16_t kContentKey[] = u"OSCPacketContent";
} // namespace

QTXOSCPacket::QTXOSCPacket(QByteArrayView datagram, QString& rejection)
    : rejection_(&rejection)
{
    parseFrom(datagram);
    // The string belongs to the caller and may be gone before the packet is; later parseFrom calls
    // log instead.
    rejection_ = nullptr;
}

std::shared_ptr<QTXOSCPacket> QTXOSCPacket::packetParsedFrom(QByteArrayView datagram)
{
    return std::make_shared<QTXOSCPacket>(datagram);
}

void QTXOSCPacket::parseFrom(QByteArrayView datagram)
{
    // Without this, a packet parsed a second time could be rejected and still hold the content of
    // the datagram before.
    content_ = {};
    const qsizetype size = datagram.size();
    // Ten bytes are refused with "10 mod 4 = 2". An empty datagram passes, as 0 mod 4 is 0, and is
    // rejected further down as kNotOSC.
    if (size % 4 != 0) {
        reject(kSizeNotMultipleOfFour,
            QString::asprintf("size is not a multiple of 4. %d mod 4 = %d", int(size), int(size % 4)));
        return;
    }
    QString error;
    if (datagram.startsWith(bundleMarker)) {
        if (auto parsed = QTXOSCBundle::bundleParsedFrom(datagram, &error)) {
            type_ = kBundle;
            content_ = std::shared_ptr<const QTXOSCBundle>(std::move(parsed));
            return;
        }
    } else if (datagram.startsWith('/')) {
        if (auto parsed = QTXOSCMessage::messageParsedFrom(datagram, &error)) {
            type_ = kMessage;
            content_ = std::shared_ptr<const QTXOSCMessage>(std::move(parsed));
            return;
        }
    } else {
        error = QStringLiteral("neither a message nor a bundle");
    }
    // Reached only without a parsed result: error holds either the parser's reason or the text of
    // the last branch.
    reject(kNotOSC, error + u'.');
}

std::shared_ptr<const QTXOSCMessage> QTXOSCPacket::messageContent() const
{
    // get_if gives null for another alternative instead of throwing, so a packet of any type may
    // be asked.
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
    const QString line = QStringLiteral("Not a valid OSC packet: %1").arg(reason);
    if (rejection_)
        *rejection_ = line;
    else
        Log::warning(line);
}

void QTXOSCPacket::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeInt(type_, kTypeKey);
    // Archiving only reads the content.
    std::shared_ptr<Archivable> content;
    // The variant holds one alternative at a time, so at most one getter gives a pointer; with
    // neither, a null object is archived.
    if (const auto parsed = messageContent())
        content = std::const_pointer_cast<QTXOSCMessage>(parsed);
    else if (const auto parsed = bundleContent())
        content = std::const_pointer_cast<QTXOSCBundle>(parsed);
    archiver.encodeObject(ArchiveValue::fromObject(content), kContentKey);
}

std::shared_ptr<QTXOSCPacket> QTXOSCPacket::decode(KeyedUnarchiver& unarchiver)
{
    auto packet = std::make_shared<QTXOSCPacket>();
    const int64_t type = unarchiver.decodeInt(kTypeKey);
    const std::shared_ptr<Archivable> content = unarchiver.decodeObject(kContentKey);
    // Tested before the fallback to kNotOSC, so that an empty or wrongly sized packet keeps its
    // type.
    if (type == kSizeNotMultipleOfFour && !content)
        return packet;
    packet->type_ = kNotOSC;
    // The cast gives null for another class, so a bundle stored under kMessage matches neither
    // branch and the packet stays kNotOSC.
    if (auto parsed = std::dynamic_pointer_cast<QTXOSCMessage>(content); parsed && type == kMessage) {
        packet->type_ = kMessage;
        packet->content_ = std::shared_ptr<const QTXOSCMessage>(std::move(parsed));
    } else if (auto parsed = std::dynamic_pointer_cast<QTXOSCBundle>(content); parsed && type == kBundle) {
        packet->type_ = kBundle;
        packet->content_ = std::shared_ptr<const QTXOSCBundle>(std::move(parsed));
    }
    return packet;
}

ArchiveClassRegistry QTXOSCPacket::archiveClasses()
{
    // Content is archived as an object of its own class, so both content classes are listed beside
    // the packet.
    return {ArchiveClassRegistry::entry<QTXOSCPacket>(), ArchiveClassRegistry::entry<QTXOSCMessage>(),
        ArchiveClassRegistry::entry<QTXOSCBundle>()};
}
