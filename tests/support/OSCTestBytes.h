#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtEndian>

#include <bit>

// OSC 1.0 datagrams written by the tests themselves, independent of the console's parser:
// messages of floats, 32-bit integers and strings, and bundles of such messages.
namespace OSCTestBytes {

inline QByteArray padded(QByteArray text)
{
    text.append('\0');
    while (text.size() % 4 != 0)
        text.append('\0');
    return text;
}

inline QByteArray bigEndian(quint32 word)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(word, bytes.data());
    return bytes;
}

inline QByteArray message(const QString& address, const QVariantList& arguments = {})
{
    QByteArray tags(",");
    QByteArray data;
    for (const QVariant& argument : arguments) {
        switch (argument.typeId()) {
        case QMetaType::Float:
            tags += 'f';
            data += bigEndian(std::bit_cast<quint32>(argument.toFloat()));
            break;
        case QMetaType::Int:
            tags += 'i';
            data += bigEndian(quint32(argument.toInt()));
            break;
        default:
            tags += 's';
            data += padded(argument.toString().toUtf8());
        }
    }
    return padded(address.toUtf8()) + padded(tags) + data;
}

// The time tag asks for later delivery, which the console never waits for.
inline QByteArray bundle(const QList<QByteArray>& elements)
{
    QByteArray datagram = padded("#bundle") + QByteArray("\xde\xad\xbe\xef\0\0\0\x01", 8);
    for (const QByteArray& element : elements)
        datagram += bigEndian(quint32(element.size())) + element;
    return datagram;
}

} // namespace OSCTestBytes
