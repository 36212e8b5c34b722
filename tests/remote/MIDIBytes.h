#pragma once

#include <QByteArray>

#include <initializer_list>

// MIDI bytes written as numbers, for tests.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}
