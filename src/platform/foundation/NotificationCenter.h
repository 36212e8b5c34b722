#pragma once

#include "platform/foundation/Notification.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

// The notification bus. Observers subscribe by name, optionally only to one sender. A post
// is delivered synchronously on the posting thread, in registration order: when post()
// returns, every handler has run. Subscribing and unsubscribing are thread safe and allowed
// at any time, also from inside a handler: an observer removed during a post is not called
// afterwards, and one added during a post is first called by the next post.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    enum class ObserverId : quint64 { None = 0 };

    static NotificationCenter& defaultCenter();

    // `sender` nullptr observes every sender. `owner` groups subscriptions so that an object
    // can end all of its own at once (typically in its destructor).
    ObserverId addObserver(const QString& name, const void* sender, Handler handler, const void* owner = nullptr);
    void removeObserver(ObserverId id);
    // Every subscription of `owner`; with a name, only those for that name (and that
    // sender, when one is given).
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const QString& name, const void* sender = nullptr);

    void post(const QString& name, std::any object = {}, const void* sender = nullptr, QVariantMap userInfo = {});
    void post(const Notification& notification);

private:
    struct Observer;
    template <class Predicate> void removeWhere(Predicate matches);

    QMutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
    quint64 lastId_ = 0;
};
