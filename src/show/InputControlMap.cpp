/*
 * Saves a command entry under three keys and rebuilds it from the same three. Each field travels
 * on its own, so one can be unset while the others hold values.
 */
#include "show/InputControlMap.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

namespace {
// These strings are part of the saved format: after renaming one, entries archived earlier are no
// longer found under it.
constexpr char16_t kCommandNameKey[] = u"commandName";
constexpr char16_t kCommandTypeKey[] = u"commandType";
constexpr char16_t kCommandDataKey[] = u"commandData";
} // namespace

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
    archiver.encodeObject(RecordCoding::value(commandName_), kCommandNameKey);
    archiver.encodeObject(RecordCoding::value(commandType_), kCommandTypeKey);
    archiver.encodeObject(RecordCoding::value(commandData_), kCommandDataKey);
}

std::shared_ptr<InputControlMap> InputControlMap::decode(KeyedUnarchiver& unarchiver)
{
    // Starts with all three fields unset, then takes each reader's optional result as it comes,
    // with no default put in its place.
    auto entry = std::make_shared<InputControlMap>();
    entry->commandName_ = unarchiver.decodeString(kCommandNameKey);
    entry->commandType_ = unarchiver.decodeIntNumber(kCommandTypeKey);
    entry->commandData_ = unarchiver.decodeData(kCommandDataKey);
    return entry;
}
