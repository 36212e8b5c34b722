#include "remote/QTXOSCBundle.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <QtEndian>

namespace {
// "#bundle", its NUL and the 8-byte time tag.
constexpr qsizetype kHeaderSize = 16;
constexpr qsizetype kElementSizeField = 4;

constexpr char16_t kNumberOfBundlesKey[] = u"OSCNumberOfBundles";
constexpr char16_t kBundleTimeTagKey[] = u"OSCBundleTimeTag";
constexpr char16_t kBundlesKey[] = u"OSCBundles";
} // namespace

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
    for (qsizetype position = kHeaderSize; position < data.size();) {
        const qsizetype available = data.size() - position - kElementSizeField;
        // Read unsigned, so that a size of 2^31 or more is too large rather than negative.
        const quint32 size = available >= 0 ? qFromBigEndian<quint32>(data.data() + position) : 0;
        if (available < 0 || size > quint64(available)) {
            if (error)
                *error = QStringLiteral("bundle element at offset %1 runs past the end of the bundle").arg(position);
            return false;
        }
        QString elementError;
        auto message = QTXOSCMessage::messageParsedFrom(data.sliced(position + kElementSizeField, size), &elementError);
        if (!message) {
            if (error)
                *error = QStringLiteral("bundle element at offset %1: %2").arg(position).arg(elementError);
            return false;
        }
        elements.push_back(std::move(message));
        position += kElementSizeField + qsizetype(size);
    }
    bundles_ = std::move(elements);
    return true;
}

std::shared_ptr<const QTXOSCMessage> QTXOSCBundle::bundleAtIndex(int index) const
{
    return index >= 0 && index < numberOfBundles() ? bundles_[size_t(index)] : nullptr;
}

void QTXOSCBundle::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeInt(numberOfBundles(), kNumberOfBundlesKey);
    // The time tag is never read, so it is archived empty.
    archiver.encodeObject(ArchiveValue(), kBundleTimeTagKey);
    ArchiveValue::Array messages;
    for (const auto& message : bundles_) {
        // Archiving only reads the message.
        messages.push_back(ArchiveValue::fromObject(std::const_pointer_cast<QTXOSCMessage>(message)));
    }
    archiver.encodeObject(ArchiveValue::fromArray(std::move(messages)), kBundlesKey);
}

std::shared_ptr<QTXOSCBundle> QTXOSCBundle::decode(KeyedUnarchiver& unarchiver)
{
    // The count is that of the messages read; an archive whose list holds anything else
    // gives an empty bundle.
    auto bundle = std::make_shared<QTXOSCBundle>();
    const ArchiveValue messages = unarchiver.decodeValue(kBundlesKey);
    if (!messages.array())
        return bundle;
    for (const ArchiveValue& element : *messages.array()) {
        auto message = element.objectAs<QTXOSCMessage>();
        if (!message) {
            bundle->bundles_.clear();
            break;
        }
        bundle->bundles_.push_back(std::move(message));
    }
    return bundle;
}
