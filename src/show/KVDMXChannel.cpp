/*
 * Builds, copies and archives channel records, and makes the 512-entry lists. Numbers lie packed
 * beside their set flags, so the constructor goes through pack() and encoding reads the getters,
 * which give optionals again. The name is a separate string owned by its record, which is why
 * copying is written out by hand.
 */
#include "show/KVDMXChannel.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/DMXChannelList.h"
#include "show/RecordCoding.h"

namespace {
// Views whose length is known when compiled: a show reads these keys from every one of its
// hundreds of thousands of channel records.
constexpr QStringView kChannelKey = u"channel";
constexpr QStringView kTypeKey = u"type";
constexpr QStringView kValueKey = u"value";
constexpr QStringView kNameKey = u"name";
} // namespace

// A list whose entries are all records holds 512: a bigger one costs a multiple of 512 bytes.
static_assert(sizeof(KVDMXChannel) <= 32);

KVDMXChannel::KVDMXChannel(std::optional<int> channel, std::optional<int> type, std::optional<int> value)
{
    // Calls pack() rather than the setters, so building or decoding a record does not advance the
    // layout generation. For (5, unset, 0) the numbers become 5, 0, 0 and the flags true, false,
    // true.
    pack(channel, channel_, hasChannel_);
    pack(type, type_, hasType_);
    pack(value, value_, hasValue_);
}

KVDMXChannel::KVDMXChannel(const KVDMXChannel& other)
    : Archivable(other)
{
    *this = other;
}

KVDMXChannel& KVDMXChannel::operator=(const KVDMXChannel& other)
{
    // Channel and type change here without noteLayoutChanged(); code assigning over an entry of a
    // shared list has to call it.
    channel_ = other.channel_;
    type_ = other.type_;
    value_ = other.value_;
    hasChannel_ = other.hasChannel_;
    hasType_ = other.hasType_;
    hasValue_ = other.hasValue_;
    // name() returns a string by value, so the text outlives the old name_ even when a record is
    // assigned to itself.
    setName(other.name());
    return *this;
}

void KVDMXChannel::setName(const QString& name)
{
    // A null and an empty name are both stored as no string, and name() gives a null QString for
    // either.
    name_ = name.isEmpty() ? nullptr : std::make_unique<QString>(name);
}

std::shared_ptr<DMXChannelList> KVDMXChannel::universe()
{
    return std::make_shared<DMXChannelList>(DMXChannelList::universe());
}

std::shared_ptr<DMXChannelList> KVDMXChannel::editableUniverse()
{
    return std::make_shared<DMXChannelList>(DMXChannelList::placeholders(kUniverseSize));
}

std::shared_ptr<KVDMXChannel> KVDMXChannel::copy() const
{
    return std::make_shared<KVDMXChannel>(*this);
}

QString KVDMXChannel::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void KVDMXChannel::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeObject(RecordCoding::value(channel()), kChannelKey);
    archiver.encodeObject(RecordCoding::value(type()), kTypeKey);
    archiver.encodeObject(RecordCoding::value(value()), kValueKey);
    archiver.encodeObject(ArchiveValue::fromString(name()), kNameKey);
}

std::shared_ptr<KVDMXChannel> KVDMXChannel::decode(KeyedUnarchiver& unarchiver)
{
    const std::optional<int> channel = unarchiver.decodeIntNumber(kChannelKey);
    const std::optional<int> type = unarchiver.decodeIntNumber(kTypeKey);
    const std::optional<int> value = unarchiver.decodeIntNumber(kValueKey);
    const QString name = unarchiver.decodeString(kNameKey).value_or(QString());
    auto record = std::make_shared<KVDMXChannel>(channel, type, value);
    record->setName(name);
    return record;
}
