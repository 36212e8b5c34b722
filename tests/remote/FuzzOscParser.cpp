/*
 * Hands arbitrary bytes to the OSC packet parser and then reads every argument and type tag of the
 * messages it yields, directly or from a bundle, since a bad offset may only show when a value is
 * fetched.
 */
#include "remote/QTXOSCPacket.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

// Every datagram a network can send: parsing must never read outside it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("ostrella=false"));
    return 0;
}

namespace {
void touch(const QTXOSCMessage& message)
{
    for (int i = 0; i < message.numberOfArguments(); ++i)
        (void)message.argumentAtIndex(i).toFloat();
    for (int i = 0; i < message.typeTagString().size(); ++i)
        (void)message.typeTagAtIndex(i);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The view copies nothing and promises no terminating zero after the last byte.
    const QTXOSCPacket packet(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (const auto message = packet.messageContent())
        touch(*message);
    if (const auto bundle = packet.bundleContent()) {
        for (const auto& element : bundle->bundles())
            touch(*element);
    }
    return 0;
}
