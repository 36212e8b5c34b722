#include "show/KVDMXChannel.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

namespace {
constexpr char16_t kChannelKey[] = u"channel";
constexpr char16_t kTypeKey[] = u"type";
constexpr char16_t kValueKey[] = u"value";
constexpr char16_t kNameKey[] = u"name";
} // namespace

KVDMXChannel::KVDMXChannel(std::optional<int> channel, std::optional<int> type, std::optional<int> value)
    : channel_(channel)
    , type_(type)
    , value_(value)
{
}

std::shared_ptr<DMXChannelList> KVDMXChannel::universe()
{
    auto channels = std::make_shared<DMXChannelList>();
    channels->reserve(kUniverseSize);
    for (int number = 1; number <= kUniverseSize; ++number)
        channels->push_back(std::make_shared<KVDMXChannel>(number, None, 0));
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
    archiver.encodeObject(RecordCoding::value(channel_), kChannelKey);
    archiver.encodeObject(RecordCoding::value(type_), kTypeKey);
    archiver.encodeObject(RecordCoding::value(value_), kValueKey);
    archiver.encodeObject(ArchiveValue::fromString(name_), kNameKey);
}

std::shared_ptr<KVDMXChannel> KVDMXChannel::decode(KeyedUnarchiver& unarchiver)
{
    auto channel = std::make_shared<KVDMXChannel>(unarchiver.decodeIntNumber(kChannelKey),
        unarchiver.decodeIntNumber(kTypeKey), unarchiver.decodeIntNumber(kValueKey));
    channel->name_ = unarchiver.decodeString(kNameKey).value_or(QString());
    return channel;
}
