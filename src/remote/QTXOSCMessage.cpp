/*
 * Turns the bytes of one OSC message into an address, type tags and argument values, and moves
 * those values to and from a keyed archive. parseFrom reads front to back: the address, the tag
 * string, then one readArgument call per tag, with a byte position that advances in whole 4-byte
 * words. The results collect in a local message that replaces this one at the very end, so a
 * failed read changes nothing. Archives bypass the parser: decode refills the fields from their
 * keys without comparing tags and arguments.
 */
#include "remote/QTXOSCMessage.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <optional>

namespace {
constexpr qsizetype kWordSize = 4;

constexpr char16_t kHasTypeTagKey[] = u"OSCMessageHasTypeTag";
constexpr char16_t kAddressStringKey[] = u"OSCAddressString";
constexpr char16_t kAddressPatternKey[] = u"OSCAddressPattern";
constexpr char16_t kTypeTagStringKey[] = u"OSCTypeTagString";
constexpr char16_t kArgumentsKey[] = u"OSCArguments";

// An OSC string of k bytes, with its NUL and padding, fills 4 * (k / 4 + 1) bytes.
qsizetype paddedSize(qsizetype length)
{
    // The division drops the remainder and the added word leaves room for at least one NUL: 3
    // bytes fill 4, but 4 bytes fill 8.
    return kWordSize * (length / kWordSize + 1);
}

// Gives back false so that a bool parser can report and leave in one statement; with a null error
// the reason is dropped.
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a character cut off at the end count as an error at once, instead of being
    // held for a next call. ConvertInitialBom keeps a leading byte order mark as a character of
    // the text.
    QStringDecoder decoder(
        QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // The test has to follow the conversion to QString: decode returns a lazy proxy, and errors
    // are found only as the text is built.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<quint32> bigEndianWordAt(QByteArrayView data, qsizetype position)
{
    // With fewer than 4 bytes the limit is negative, so even position 0 is refused. In 12 bytes, 8
    // is the last position that passes.
    if (position < 0 || position > data.size() - kWordSize)
        return std::nullopt;
    return qFromBigEndian<quint32>(data.data() + position);
}

// The NUL-terminated text starting at position, or nothing when no NUL follows it.
std::optional<QByteArrayView> terminatedAt(QByteArrayView data, qsizetype position)
{
    // Comes before sliced, which must not be given a position past the end.
    if (position >= data.size())
        return std::nullopt;
    const QByteArrayView rest = data.sliced(position);
    const int end = QTXOSCMessage::byteOffSet('\0', rest);
    if (end < 0)
        return std::nullopt;
    // The view points into the caller's bytes and leaves the NUL out; passing its size to
    // paddedSize steps over the text, NUL and padding together.
    return rest.first(end);
}

// Split as a file path: a leading "/" is a part of its own, empty segments vanish and a
// trailing "/" ends the list.
QStringList pathComponents(const QString& path)
{
    QStringList parts;
    if (path.startsWith(u'/'))
        parts << QStringLiteral("/");
    parts << path.split(u'/', Qt::SkipEmptyParts);
    // The size test keeps a lone "/" at one part instead of two, while "/a/" gives "/", "a", "/".
    if (path.size() > 1 && path.endsWith(u'/'))
        parts << QStringLiteral("/");
    return parts;
}

// The archive kind is all that restoredArgument has to go by when it picks the type again, so
// integers and floats keep their own kinds and the rest is stored as text.
ArchiveValue archived(const QVariant& argument)
{
    switch (argument.typeId()) {
    case QMetaType::Int:
        return ArchiveValue::fromInteger(argument.toInt());
    case QMetaType::Float:
        return ArchiveValue::fromFloat(argument.toFloat());
    default:
        return ArchiveValue::fromString(argument.toString());
    }
}

// Each element converted by `restore`; an empty list when any element does not fit.
template <class List, class Restore> List restoredList(const ArchiveValue& value, Restore restore)
{
    List list;
    if (!value.array())
        return list;
    for (const ArchiveValue& element : *value.array()) {
        auto restored = restore(element);
        // Skipping just the misfit would shift the index of the elements after it, so the whole
        // list is given up.
        if (!restored)
            return {};
        list.append(*restored);
    }
    return list;
}

std::optional<QVariant> restoredArgument(const ArchiveValue& value)
{
    switch (value.kind()) {
    case ArchiveValue::Kind::Integer:
        if (const std::optional<int> number = value.toInt())
            return QVariant(*number);
        return std::nullopt;
    // A double narrows to float, so that a restored argument has the same type as a parsed one.
    case ArchiveValue::Kind::Float:
    case ArchiveValue::Kind::Double:
        return QVariant(*value.toFloat());
    case ArchiveValue::Kind::String:
        return QVariant(*value.toString());
    default:
        return std::nullopt;
    }
}

// Appends the tag's values and moves position past their bytes. Tags carry no offsets, so the next
// argument is found only if this one advances by exactly its padded size.
bool readArgument(char tag, QByteArrayView data, qsizetype& position, QVariantList& arguments, QString* error)
{
    const auto pastTheEnd = [&] {
        return fail(error, QStringLiteral("'%1' argument runs past the end of the message").arg(QLatin1Char(tag)));
    };
    switch (tag) {
    case 'f':
    case 'i':
    case 'r': {
        const std::optional<quint32> word = bigEndianWordAt(data, position);
        if (!word)
            return pastTheEnd();
        // The word is already in host order and only its bits are reinterpreted: 0x3F800000
        // becomes 1.0, where a numeric conversion would give 1065353216.
        if (tag == 'f') {
            arguments.append(std::bit_cast<float>(*word));
        } else if (tag == 'i') {
            arguments.append(std::bit_cast<qint32>(*word));
        } else {
            // Top byte first, which keeps the datagram's order: 0xFF800000 gives 1.0, about 0.502,
            // 0.0 and 0.0. After such a tag, argument indexes run ahead of tag indexes.
            for (int shift = 24; shift >= 0; shift -= 8)
                arguments.append(float(double((*word >> shift) & 0xFF) / 255.0));
        }
        position += kWordSize;
        return true;
    }
    case 's': {
        const std::optional<QByteArrayView> bytes = terminatedAt(data, position);
        if (!bytes)
            return fail(error, QStringLiteral("string argument without its terminating NUL"));
        const std::optional<QString> text = strictUtf8(*bytes);
        if (!text)
            return fail(error, QStringLiteral("string argument is not valid UTF-8"));
        arguments.append(*text);
        // Counts the raw bytes, since the QString is shorter when a character takes several. If
        // the padding is missing, position now lies past the end, and the next bigEndianWordAt or
        // terminatedAt call refuses it.
        position += paddedSize(bytes->size());
        return true;
    }
    default:
        // Tags without data, and those this console does not read, take no bytes.
        return true;
    }
}
} // namespace

std::shared_ptr<QTXOSCMessage> QTXOSCMessage::messageParsedFrom(QByteArrayView data, QString* error)
{
    auto message = std::make_shared<QTXOSCMessage>();
    if (!message->parseFrom(data, error))
        return nullptr;
    return message;
}

bool QTXOSCMessage::parseFrom(QByteArrayView data, QString* error)
{
    const std::optional<QByteArrayView> address = terminatedAt(data, 0);
    if (!address)
        return fail(error, QStringLiteral("address without its terminating NUL"));

    QTXOSCMessage parsed;
    // Bad UTF-8 does not end the parse here, as it does in a string argument: the offset below
    // rests on the raw byte length, so tags and arguments are still found.
    if (const std::optional<QString> text = strictUtf8(*address)) {
        parsed.addressString_ = *text;
        parsed.addressPattern_ = pathComponents(*text);
    }

    qsizetype position = paddedSize(address->size());
    // A message that ends after its address has no type tags and no arguments.
    if (position < data.size()) {
        // The type tag string's first byte is its comma, skipped unchecked.
        const std::optional<QByteArrayView> tags = terminatedAt(data, position + 1);
        if (!tags)
            return fail(error, QStringLiteral("type tag string without its terminating NUL"));
        // One character per byte, so that a tag's index is its byte's index.
        parsed.typeTagString_ = QString::fromLatin1(*tags);
        // The added 1 is the comma. With address "/a" and tags ",i", the address fills bytes 0 to
        // 3, the tags 4 to 7, and the integer is read at 8.
        position += paddedSize(tags->size() + 1);
        for (const char tag : *tags) {
            if (!readArgument(tag, data, position, parsed.arguments_, error))
                return false;
        }
    }
    *this = std::move(parsed);
    return true;
}

QChar QTXOSCMessage::typeTagAtIndex(int index) const
{
    // QString::at must not be given an index outside the string; a null QChar stands for no such
    // tag.
    return index >= 0 && index < typeTagString_.size() ? typeTagString_.at(index) : QChar();
}

int QTXOSCMessage::byteOffSet(char byte, QByteArrayView data)
{
    return int(data.indexOf(byte));
}

void QTXOSCMessage::encodeWithCoder(KeyedArchiver& archiver) const
{
    // Every message is taken to carry type tags.
    archiver.encodeBool(true, kHasTypeTagKey);
    archiver.encodeObject(ArchiveValue::fromString(addressString_), kAddressStringKey);
    ArchiveValue::Array parts;
    for (const QString& part : addressPattern_)
        parts.push_back(ArchiveValue::fromString(part));
    archiver.encodeObject(ArchiveValue::fromArray(std::move(parts)), kAddressPatternKey);
    archiver.encodeObject(ArchiveValue::fromString(typeTagString_), kTypeTagStringKey);
    ArchiveValue::Array values;
    for (const QVariant& argument : arguments_)
        values.push_back(archived(argument));
    archiver.encodeObject(ArchiveValue::fromArray(std::move(values)), kArgumentsKey);
}

// A string that cannot be read leaves its field empty and the message is still returned. One
// argument that does not fit empties the argument list but not the type tags, so the tags do not
// prove that arguments exist.
std::shared_ptr<QTXOSCMessage> QTXOSCMessage::decode(KeyedUnarchiver& unarchiver)
{
    auto message = std::make_shared<QTXOSCMessage>();
    message->addressString_ = unarchiver.decodeString(kAddressStringKey).value_or(QString());
    message->addressPattern_ = restoredList<QStringList>(
        unarchiver.decodeValue(kAddressPatternKey), [](const ArchiveValue& value) { return value.toString(); });
    message->typeTagString_ = unarchiver.decodeString(kTypeTagStringKey).value_or(QString());
    message->arguments_ = restoredList<QVariantList>(unarchiver.decodeValue(kArgumentsKey), restoredArgument);
    return message;
}
