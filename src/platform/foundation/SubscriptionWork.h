#pragma once

#include "platform/foundation/Notification.h"
#include "platform/foundation/Topic.h"

#include <tuple>
#include <type_traits>

// The bus's one rule for what the work set off by a topic's posts takes: exactly the topic's
// payload (by value or by const reference), nothing, or the whole Notification when it needs
// the sender or the user information. What the work takes is read from its own signature, so
// that no conversion hides a mismatch.
namespace SubscriptionWork {
// What an owner's work takes besides the owner (a function, a lambda or a member function of
// the owner).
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

// What an observer's receiver takes (a function or a lambda, also a mutable one).
template <class Receiver> struct ReceiverParameters {
    using Types = void;
};
template <class Receiver>
requires requires
{
    &Receiver::operator();
}
struct ReceiverParameters<Receiver> : ReceiverParameters<decltype(&Receiver::operator())> {};
template <class... Args> struct ReceiverParameters<void (*)(Args...)> {
    using Types = std::tuple<Args...>;
};
template <class Lambda, class... Args> struct ReceiverParameters<void (Lambda::*)(Args...) const> {
    using Types = std::tuple<Args...>;
};
template <class Lambda, class... Args> struct ReceiverParameters<void (Lambda::*)(Args...)> {
    using Types = std::tuple<Args...>;
};

enum class Takes { Nothing, Payload, Notification, Other };
template <class Payload, class Types> inline constexpr Takes kTakes = Takes::Other;
template <class Payload> inline constexpr Takes kTakes<Payload, std::tuple<>> = Takes::Nothing;
template <class Payload>
inline constexpr Takes kTakes<Payload, std::tuple<const ::Notification&>> = Takes::Notification;
template <class Payload> inline constexpr Takes kTakes<Payload, std::tuple<Payload>> = Takes::Payload;
template <class Payload> inline constexpr Takes kTakes<Payload, std::tuple<const Payload&>> = Takes::Payload;

template <class Payload, class Types>
inline constexpr bool kFollowsRule
    = kTakes<Payload, Types> == Takes::Nothing || kTakes<Payload, Types> == Takes::Notification
    || (kTakes<Payload, Types> == Takes::Payload && !std::is_same_v<Payload, NoPayload>);

// Hands a post to work that takes `takes`, through `call` (which adds the owner, if any). A post
// without the payload (never one made through the topic) sets off no work that takes it.
template <class Payload, Takes takes, class Call> void deliver(const ::Notification& notification, Call&& call)
{
    if constexpr (takes == Takes::Nothing)
        call();
    else if constexpr (takes == Takes::Notification)
        call(notification);
    else if constexpr (takes == Takes::Payload) {
        if (const Payload* payload = notification.objectAs<Payload>())
            call(*payload);
    }
}
} // namespace SubscriptionWork

// Work an owner does for a topic's posts, by the bus's rule.
template <class Work, class Owner, class Payload>
concept SubscriptionWorkFor
    = SubscriptionWork::kFollowsRule<Payload, typename SubscriptionWork::Parameters<Owner, Work>::Types>;

// A receiver of a topic's posts, by the same rule.
template <class Receiver, class Payload>
concept ObserverOf
    = SubscriptionWork::kFollowsRule<Payload, typename SubscriptionWork::ReceiverParameters<Receiver>::Types>;
