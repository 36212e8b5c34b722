#pragma once

#include <QLatin1String>

// What a topic's posts carry when they carry nothing.
struct NoPayload {};

// A name on the notification bus together with the type of the object its posts carry.
// Each topic is declared once; posting and observing through it is checked by the compiler.
template <class Payload> struct Topic {
    using PayloadType = Payload;

    constexpr explicit Topic(const char* topicName)
        : name(topicName)
    {
    }

    QLatin1String name;
};
