#pragma once

#include "platform/foundation/Archivable.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

class KeyedUnarchiver;

// One received OSC 1.0 message: its address, its type tags and its argument values. Tags
// "f" and "i" give a float or a 32-bit integer, "s" a string, and "r" four floats (red,
// green, blue, alpha, each byte / 255); tags without data ("T", "F", "N", "I") and tags this
// console does not read give nothing and consume nothing.
class QTXOSCMessage : public Archivable {
public:
    static constexpr char kArchiveClassName[] = "QTXOSCMessage";

    QTXOSCMessage() = default;

    // Nullptr when the bytes are not a well-formed message; error (when given) says why.
    static std::shared_ptr<QTXOSCMessage> messageParsedFrom(QByteArrayView data, QString* error = nullptr);
    // Every size and field is checked against the bytes before it is read. On failure the
    // message is left as it was and false is returned.
    bool parseFrom(QByteArrayView data, QString* error = nullptr);

    // Empty when the address is not valid UTF-8 (the message then has no address parts).
    const QString& addressString() const { return addressString_; }
    // The address split as a file path: "/tracks/1/fader" gives "/", "tracks", "1", "fader".
    const QStringList& addressPattern() const { return addressPattern_; }
    QString addressPatternAtIndex(int index) const { return addressPattern_.value(index); }
    int numberOfAddressPatterns() const { return int(addressPattern_.size()); }
    // The type tags without their leading comma.
    const QString& typeTagString() const { return typeTagString_; }
    QChar typeTagAtIndex(int index) const;
    // Floats, 32-bit integers and strings in datagram order ("r" adds four floats).
    const QVariantList& arguments() const { return arguments_; }
    // An invalid QVariant when there is no such argument.
    QVariant argumentAtIndex(int index) const { return arguments_.value(index); }
    int numberOfArguments() const { return int(arguments_.size()); }

    // Index of the first byte equal to `byte`, -1 when there is none.
    static int byteOffSet(char byte, QByteArrayView data);

    QString archiveClassName() const override { return QString::fromLatin1(kArchiveClassName); }
    void encodeWithCoder(KeyedArchiver& archiver) const override;
    static std::shared_ptr<QTXOSCMessage> decode(KeyedUnarchiver& unarchiver);

private:
    QString addressString_;
    QStringList addressPattern_;
    QString typeTagString_;
    QVariantList arguments_;
};
