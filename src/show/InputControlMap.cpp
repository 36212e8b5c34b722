#include "show/InputControlMap.h"

#include "show/RecordCoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {
constexpr char16_t kCommandNameKey[] = u"commandName";
constexpr char16_t kCommandTypeKey[] = u"commandType";
constexpr char16_t kCommandDataKey[] = u"commandData";
}

std::shared_ptr<InputControlMap> InputControlMap::copy() const
{
    return std::make_shared<InputControlMap>(*this);
}

QString InputControlMap::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void InputControlMap::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeObject(RecordCoding::value(m_commandName), kCommandNameKey);
    archiver.encodeObject(RecordCoding::value(m_commandType), kCommandTypeKey);
    archiver.encodeObject(RecordCoding::value(m_commandData), kCommandDataKey);
}

std::shared_ptr<InputControlMap> InputControlMap::decode(KeyedUnarchiver& unarchiver)
{
    auto entry = std::make_shared<InputControlMap>();
    entry->m_commandName = unarchiver.decodeString(kCommandNameKey);
    entry->m_commandType = unarchiver.decodeIntNumber(kCommandTypeKey);
    entry->m_commandData = unarchiver.decodeData(kCommandDataKey);
    return entry;
}
