/*
 * Holds one type at a time: each setData replaces the whole content, so data under an earlier type
 * is gone.
 */
#include "core/MemoryPasteboard.h"

void MemoryPasteboard::setData(const QString& type, const QByteArray& data)
{
    content_ = {{type, data}};
}

std::optional<QByteArray> MemoryPasteboard::data(const QString& type) const
{
    const auto entry = content_.find(type);
    if (entry == content_.end())
        return std::nullopt;
    return entry->second;
}
