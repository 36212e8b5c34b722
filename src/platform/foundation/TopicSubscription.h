#pragma once

#include "platform/foundation/SubscriptionWork.h"
#include "platform/foundation/Topic.h"

#include <QLatin1String>

#include <functional>

// A row of an owner's table of subscriptions: a topic and the work its posts set off. The row
// keeps the topic's payload type, so a row whose work takes another type does not compile (the
// assertion names the row, also inside a table's braces). A post without the payload (never
// one made through the topic) sets off no work that takes it.
template <class Owner> struct TopicSubscription {
    using Handler = std::function<void(Owner&, const Notification&)>;

    template <class Payload, class Work>
    TopicSubscription(Topic<Payload> topic, Work work)
        : name(topic.name)
        , handler(handlerFor<Payload>(work))
    {
        static_assert(SubscriptionWorkFor<Work, Owner, Payload>,
            "a subscription's work takes its topic's payload, nothing or the whole Notification");
    }

    QLatin1String name;
    Handler handler;

private:
    template <class Payload, class Work> static Handler handlerFor(Work work)
    {
        return [work](Owner& owner, const Notification& notification) {
            constexpr auto takes
                = SubscriptionWork::kTakes<Payload, typename SubscriptionWork::Parameters<Owner, Work>::Types>;
            SubscriptionWork::deliver<Payload, takes>(
                notification, [&](const auto&... argument) { std::invoke(work, owner, argument...); });
        };
    }
};
