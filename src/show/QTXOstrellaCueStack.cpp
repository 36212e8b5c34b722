/*
 * Holds a named list of stack items and moves it in and out of a keyed archive. Decoding starts
 * from a default stack and then overwrites its name and list, with setCues guarding the list on
 * the way in.
 */
#include "show/QTXOstrellaCueStack.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

namespace {
constexpr char16_t kNameKey[] = u"name";
constexpr char16_t kCuesKey[] = u"cues";
} // namespace

QTXOstrellaCueStack::QTXOstrellaCueStack()
    : cues_(std::make_shared<StackItemList>())
    , name_(QStringLiteral("Stack"))
{
}

void QTXOstrellaCueStack::setCues(std::shared_ptr<StackItemList> cues)
{
    // Null becomes a new empty list here, which is what lets cues() promise a non-null pointer,
    // also after decoding.
    cues_.set(cues ? std::move(cues) : std::make_shared<StackItemList>());
}

std::shared_ptr<QTXOstrellaCueStack> QTXOstrellaCueStack::copy() const
{
    return std::make_shared<QTXOstrellaCueStack>(*this);
}

QString QTXOstrellaCueStack::archiveClassName() const
{
    return QString::fromLatin1(kArchiveClassName);
}

void QTXOstrellaCueStack::encodeWithCoder(KeyedArchiver& archiver) const
{
    archiver.encodeObject(RecordCoding::value(name_), kNameKey);
    archiver.encodeObjectList(cues(), kCuesKey);
}

std::shared_ptr<QTXOstrellaCueStack> QTXOstrellaCueStack::decode(KeyedUnarchiver& unarchiver)
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    // An absent result overwrites the constructor's "Stack", so a decoded stack can have no name.
    stack->name_ = unarchiver.decodeString(kNameKey);
    stack->setCues(unarchiver.decodeObjectList<QTXOstrellaCueStackItem>(kCuesKey));
    return stack;
}
