#include "show/QTXOstrellaCueStack.h"

#include "show/RecordCoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {
constexpr char16_t kNameKey[] = u"name";
constexpr char16_t kCuesKey[] = u"cues";
}

QTXOstrellaCueStack::QTXOstrellaCueStack() : m_cues(std::make_shared<StackItemList>()), m_name(QStringLiteral("Stack")) {}

void QTXOstrellaCueStack::setCues(std::shared_ptr<StackItemList> cues)
{
    m_cues.set(cues ? std::move(cues) : std::make_shared<StackItemList>());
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
    archiver.encodeObject(RecordCoding::value(m_name), kNameKey);
    archiver.encodeObjectList(cues(), kCuesKey);
}

std::shared_ptr<QTXOstrellaCueStack> QTXOstrellaCueStack::decode(KeyedUnarchiver& unarchiver)
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->m_name = unarchiver.decodeString(kNameKey);
    stack->setCues(unarchiver.decodeObjectList<QTXOstrellaCueStackItem>(kCuesKey));
    return stack;
}
