#pragma once

#include <QStringList>

// The names of a list's items, "(none)" for an item without one.
template <class List> QStringList namesOf(const List& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item->name().value_or("(none)");
    return names;
}
