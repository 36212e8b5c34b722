/*
 * Keeps the subscriptions in one list under a mutex, in the order they were added. A post copies
 * the matching entries under the lock and calls their handlers after releasing it. Entries are
 * shared, so one removed during a post stays alive until that post's copy is gone, and its flag
 * tells the post to skip it.
 */
#include "platform/foundation/NotificationCenter.h"

#include <atomic>

struct NotificationCenter::Observer {
    ObserverId id;
    QString name;
    const void* sender;
    const void* owner;
    Handler handler;
    // Atomic because deliver() reads it without holding the mutex.
    std::atomic<bool> removed{false};
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(
    const QString& name, const void* sender, Handler handler, const void* owner)
{
    QMutexLocker lock(&mutex_);
    auto observer = std::make_shared<Observer>();
    // Counted up before use, so the first id is 1 and ObserverId::None is never given out.
    observer->id = ObserverId(++lastId_);
    observer->name = name;
    observer->sender = sender;
    observer->owner = owner;
    observer->handler = std::move(handler);
    observers_.push_back(observer);
    return observer->id;
}

// The predicate runs with the mutex held, so it must not call back into the center.
template <class Predicate> void NotificationCenter::removeWhere(Predicate matches)
{
    QMutexLocker lock(&mutex_);
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (!matches(*observer))
            return false;
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(ObserverId id)
{
    removeWhere([id](const Observer& observer) { return observer.id == id; });
}

void NotificationCenter::removeObserver(const void* owner)
{
    // Subscriptions made without an owner store nullptr, so a null owner would match them all and
    // end those of unrelated code.
    if (!owner)
        return;
    removeWhere([owner](const Observer& observer) { return observer.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const QString& name, const void* sender)
{
    if (!owner)
        return;
    removeWhere([&](const Observer& observer) {
        return observer.owner == owner && observer.name == name && (!sender || observer.sender == sender);
    });
}

void NotificationCenter::deliver(const Notification& notification)
{
    // Deliver to a snapshot, so that handlers may subscribe and unsubscribe freely; the
    // removed flag keeps an observer removed meanwhile from being called.
    std::vector<std::shared_ptr<Observer>> receivers;
    {
        QMutexLocker lock(&mutex_);
        for (const auto& observer : observers_) {
            // An observer bound to a sender misses posts that carry no sender, while one with a
            // null sender gets every post of the name.
            if (observer->name == notification.name && (!observer->sender || observer->sender == notification.sender))
                receivers.push_back(observer);
        }
    }
    for (const auto& observer : receivers) {
        if (!observer->removed)
            observer->handler(notification);
    }
}
