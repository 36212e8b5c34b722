#pragma once

#include <QString>
#include <QVariantMap>

#include <any>

// One post on the notification bus: its name, the object it carries (any value, often a
// record's shared pointer or a path), the sender it came from and its user information.
struct Notification {
    QString name;
    std::any object;
    const void* sender = nullptr;
    QVariantMap userInfo;

    // The object as a T, or nullptr when it holds something else or nothing.
    template <class T> const T* objectAs() const { return std::any_cast<T>(&object); }
};
