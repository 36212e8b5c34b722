#include "show/KVDMXChannel.h"

#include "show/RecordCoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {
constexpr char16_t kChannelKey[] = u"channel";
constexpr char16_t kTypeKey[] = u"type";
constexpr char16_t kValueKey[] = u"value";
constexpr char16_t kNameKey[] = u"name";
}

KVDMXChannel::KVDMXChannel(std::optional<int> channel, std::optional<int> type, std::optional<int> value)
    : m_channel(channel), m_type(type), m_value(value)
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
    archiver.encodeObject(RecordCoding::value(m_channel), kChannelKey);
    archiver.encodeObject(RecordCoding::value(m_type), kTypeKey);
    archiver.encodeObject(RecordCoding::value(m_value), kValueKey);
    archiver.encodeObject(ArchiveValue::fromString(m_name), kNameKey);
}

std::shared_ptr<KVDMXChannel> KVDMXChannel::decode(KeyedUnarchiver& unarchiver)
{
    auto channel = std::make_shared<KVDMXChannel>(unarchiver.decodeIntNumber(kChannelKey),
        unarchiver.decodeIntNumber(kTypeKey), unarchiver.decodeIntNumber(kValueKey));
    channel->m_name = unarchiver.decodeString(kNameKey).value_or(QString());
    return channel;
}
