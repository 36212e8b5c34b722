#pragma once

#include "platform/foundation/Notification.h"
#include "platform/foundation/Topic.h"

#include <QLatin1String>

#include <functional>
#include <tuple>
#include <type_traits>

// What a subscription's work takes besides its owner, read from the work's own signature (a
// function, a lambda or a member function of the owner), so that no conversion hides a
// mismatch.
namespace SubscriptionWork {
template <class Owner, class Work> struct Parameters {
    using Types = void; // a generic or overloaded callable: nothing to check it against
};
template <class Owner, class Work>
requires requires
{
    &Work::operator();
}
struct Parameters<Owner, Work> : Parameters<Owner, decltype(&Work::operator())> {};
template <class Owner, class... Args> struct Parameters<Owner, void (*)(Owner&, Args...)> {
    using Types = std::tuple<Args...>;
};
template <class Owner, class Lambda, class... Args> struct Parameters<Owner, void (Lambda::*)(Owner&, Args...) const> {
    using Types = std::tuple<Args...>;
};
template <class Owner, class... Args> struct Parameters<Owner, void (Owner::*)(Args...)> {
    using Types = std::tuple<Args...>;
};

enum class Takes { Nothing, Payload, Notification, Other };
template <class Payload, class Types> inline constexpr Takes kTakes = Takes::Other;
template <class Payload> inline constexpr Takes kTakes<Payload, std::tuple<>> = Takes::Nothing;
template <class Payload>
inline constexpr Takes kTakes<Payload, std::tuple<const ::Notification&>> = Takes::Notification;
template <class Payload> inline constexpr Takes kTakes<Payload, std::tuple<Payload>> = Takes::Payload;
template <class Payload> inline constexpr Takes kTakes<Payload, std::tuple<const Payload&>> = Takes::Payload;

template <class Work, class Owner, class Payload>
inline constexpr Takes kWorkTakes = kTakes<Payload, typename Parameters<Owner, Work>::Types>;
} // namespace SubscriptionWork

// Work an owner does for a topic's posts: it takes exactly the topic's payload (by value or by
// const reference), nothing, or the whole Notification when it needs the sender or the user
// information.
template <class Work, class Owner, class Payload>
concept SubscriptionWorkFor = SubscriptionWork::kWorkTakes<Work, Owner, Payload>
== SubscriptionWork::Takes::Nothing
    || SubscriptionWork::kWorkTakes<Work, Owner, Payload> == SubscriptionWork::Takes::Notification
    || (SubscriptionWork::kWorkTakes<Work, Owner, Payload> == SubscriptionWork::Takes::Payload
        && !std::is_same_v<Payload, NoPayload>);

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
        using SubscriptionWork::Takes;
        return [work](Owner& owner, const Notification& notification) {
            constexpr Takes takes = SubscriptionWork::kWorkTakes<Work, Owner, Payload>;
            if constexpr (takes == Takes::Nothing)
                std::invoke(work, owner);
            else if constexpr (takes == Takes::Notification)
                std::invoke(work, owner, notification);
            else if constexpr (takes == Takes::Payload) {
                if (const Payload* payload = notification.objectAs<Payload>())
                    std::invoke(work, owner, *payload);
            }
        };
    }
};
