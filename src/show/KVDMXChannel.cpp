#include "show/KVDMXChannel.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/DMXChannelArena.h"
#include "show/RecordCoding.h"

namespace {
constexpr char16_t kChannelKey[] = u"channel";
constexpr char16_t kTypeKey[] = u"type";
constexpr char16_t kValueKey[] = u"value";
constexpr char16_t kNameKey[] = u"name";
} // namespace

// A track holds 512 records: a bigger one costs every show a multiple of 512 bytes per track.
static_assert(sizeof(KVDMXChannel) <= 32);

KVDMXChannel::KVDMXChannel(std::optional<int> channel, std::optional<int> type, std::optional<int> value)
{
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
    channel_ = other.channel_;
    type_ = other.type_;
    value_ = other.value_;
    hasChannel_ = other.hasChannel_;
    hasType_ = other.hasType_;
    hasValue_ = other.hasValue_;
    setName(other.name());
    return *this;
}

void KVDMXChannel::setName(const QString& name)
{
    name_ = name.isEmpty() ? nullptr : std::make_unique<QString>(name);
}

std::shared_ptr<DMXChannelList> KVDMXChannel::universe()
{
    auto channels = std::make_shared<DMXChannelList>();
    channels->reserve(kUniverseSize);
    DMXChannelArena arena(kUniverseSize);
    for (int number = 1; number <= kUniverseSize; ++number)
        channels->push_back(arena.make(number, None, 0));
    return channels;
}

std::shared_ptr<DMXChannelList> KVDMXChannel::editableUniverse()
{
    return std::make_shared<DMXChannelList>(kUniverseSize);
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
    // The records of one file share blocks.
    auto channel = unarchiver.sessionState<DMXChannelArena>().make(unarchiver.decodeIntNumber(kChannelKey),
        unarchiver.decodeIntNumber(kTypeKey), unarchiver.decodeIntNumber(kValueKey));
    channel->setName(unarchiver.decodeString(kNameKey).value_or(QString()));
    return channel;
}
