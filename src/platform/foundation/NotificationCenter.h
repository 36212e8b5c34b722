#pragma once

#include "platform/foundation/Notification.h"
#include "platform/foundation/SubscriptionWork.h"
#include "platform/foundation/Topic.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// The notification bus. Observers subscribe by name, optionally only to one sender. A post
// is delivered synchronously on the posting thread, in registration order: when post()
// returns, every handler has run. Subscribing and unsubscribing are thread safe and allowed
// at any time, also from inside a handler: an observer removed during a post is not called
// afterwards, and one added during a post is first called by the next post.
// Posts go through a Topic, so a post whose object is not the topic's payload does not
// compile; observers take the payload, nothing, or the whole Notification (for its sender
// and user information), and one that takes anything else does not compile either.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    enum class ObserverId : quint64 { None = 0 };

    static NotificationCenter& defaultCenter();

    // `sender` nullptr observes every sender. `owner` groups subscriptions so that an object
    // can end all of its own at once (typically in its destructor).
    template <class Payload, class Receiver>
    ObserverId addObserver(Topic<Payload> topic, const void* sender, Receiver receiver, const void* owner = nullptr)
    {
        static_assert(
            ObserverOf<Receiver, Payload>, "an observer takes its topic's payload, nothing or the whole Notification");
        return addObserver(QString(topic.name), sender, handlerFor<Payload>(std::move(receiver)), owner);
    }
    // Every post of a name, as its envelope: for tables of names bound to handlers.
    ObserverId addObserver(const QString& name, const void* sender, Handler handler, const void* owner = nullptr);
    void removeObserver(ObserverId id);
    // Every subscription of `owner`; with a name, only those for that name (and that
    // sender, when one is given).
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const QString& name, const void* sender = nullptr);
    template <class Payload> void removeObserver(const void* owner, Topic<Payload> topic, const void* sender = nullptr)
    {
        removeObserver(owner, QString(topic.name), sender);
    }

    template <class Payload>
    void post(Topic<Payload> topic, std::type_identity_t<Payload> payload, const void* sender = nullptr,
        QVariantMap userInfo = {})
    {
        std::any object;
        if constexpr (!std::is_same_v<Payload, NoPayload>)
            object = std::move(payload);
        deliver(Notification{topic.name, std::move(object), sender, std::move(userInfo)});
    }
    void post(Topic<NoPayload> topic) { post(topic, {}); }

private:
    template <class Payload, class Receiver> static Handler handlerFor(Receiver receiver)
    {
        constexpr auto takes
            = SubscriptionWork::kTakes<Payload, typename SubscriptionWork::ReceiverParameters<Receiver>::Types>;
        return [receiver = std::move(receiver)](const Notification& notification) mutable {
            SubscriptionWork::deliver<Payload, takes>(
                notification, [&](const auto&... argument) { receiver(argument...); });
        };
    }

    void deliver(const Notification& notification);

    struct Observer;
    template <class Predicate> void removeWhere(Predicate matches);

    QMutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
    quint64 lastId_ = 0;
};
