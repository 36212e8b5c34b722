#include "remote/QTXOSCBundle.h"

#include <QtEndian>

namespace {
// "#bundle", its NUL and the 8-byte time tag.
constexpr qsizetype headerSize = 16;
constexpr qsizetype elementSizeField = 4;
}

std::shared_ptr<QTXOSCBundle> QTXOSCBundle::bundleParsedFrom(QByteArrayView data, QString* error)
{
    auto bundle = std::make_shared<QTXOSCBundle>();
    if (!bundle->parseFrom(data, error))
        return nullptr;
    return bundle;
}

bool QTXOSCBundle::parseFrom(QByteArrayView data, QString* error)
{
    std::vector<std::shared_ptr<const QTXOSCMessage>> elements;
    for (qsizetype position = headerSize; position < data.size();) {
        const qsizetype available = data.size() - position - elementSizeField;
        // Read unsigned, so that a size of 2^31 or more is too large rather than negative.
        const quint32 size = available >= 0 ? qFromBigEndian<quint32>(data.data() + position) : 0;
        if (available < 0 || size > quint64(available)) {
            if (error)
                *error = QStringLiteral("bundle element at offset %1 runs past the end of the bundle").arg(position);
            return false;
        }
        QString elementError;
        auto message = QTXOSCMessage::messageParsedFrom(data.sliced(position + elementSizeField, size), &elementError);
        if (!message) {
            if (error)
                *error = QStringLiteral("bundle element at offset %1: %2").arg(position).arg(elementError);
            return false;
        }
        elements.push_back(std::move(message));
        position += elementSizeField + qsizetype(size);
    }
    bundles_ = std::move(elements);
    return true;
}

std::shared_ptr<const QTXOSCMessage> QTXOSCBundle::bundleAtIndex(int index) const
{
    return index >= 0 && index < numberOfBundles() ? bundles_[size_t(index)] : nullptr;
}
