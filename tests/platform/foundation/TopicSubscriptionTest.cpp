/*
 * Pins down which callables a subscription may bind to a topic, and what they are handed when a
 * notification arrives. The first half is settled at compile time: a signature wrongly accepted or
 * refused stops the build. The test at the end calls the handlers directly with hand-made
 * notifications, with no notification center in between, and reads the effects from an Owner.
 */
#include "platform/foundation/TopicSubscription.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
constexpr Topic<NoPayload> kChanged{"TestThingDidChange"};
constexpr Topic<int> kLevel{"TestLevelDidChange"};
constexpr Topic<std::shared_ptr<int>> kCounted{"TestCountDidChange"};

struct Owner {
    std::vector<int> levels;
    int changes = 0;
    const void* lastSender = nullptr;

    void count(const std::shared_ptr<int>& value) { levels.push_back(*value); }
};

// Whether a row of a topic carrying `Payload` may bind `Work`.
template <class Payload, class Work> constexpr bool kBinds = SubscriptionWorkFor<Work, Owner, Payload>;

static_assert(kBinds<int, decltype([](Owner&, int) {})>);
static_assert(kBinds<int, decltype([](Owner&, const int&) {})>);
static_assert(kBinds<int, decltype([](Owner&) {})>, "work may leave the payload aside");
static_assert(kBinds<int, decltype([](Owner&, const Notification&) {})>, "or read the whole post");
static_assert(kBinds<NoPayload, decltype([](Owner&) {})>);
// A member function works on the Owner it is called on, so the payload is its only parameter.
static_assert(kBinds<std::shared_ptr<int>, decltype(&Owner::count)>);
static_assert(kBinds<int, void (*)(Owner&, int)>);

// In a plain call an int would convert to float or long, and a shared_ptr to int into one to const
// int, so these three would be accepted if the check only asked whether the call compiles.
static_assert(!kBinds<int, decltype([](Owner&, float) {})>, "no conversion hides a mismatch");
static_assert(!kBinds<int, decltype([](Owner&, long) {})>);
static_assert(!kBinds<std::shared_ptr<int>, decltype([](Owner&, const std::shared_ptr<const int>&) {})>);
static_assert(!kBinds<int, decltype([](Owner&, int&) {})>, "the payload is not the work's to change");
static_assert(!kBinds<int, decltype([](Owner&, const auto&) {})>, "a generic handler is checked against nothing");
static_assert(!kBinds<int, decltype([](Owner&, int, int) {})>);
static_assert(!kBinds<NoPayload, decltype([](Owner&, NoPayload) {})>, "a post of nothing carries no payload to take");
static_assert(!kBinds<QString, decltype(&Owner::count)>);

Notification postOf(QLatin1String name, std::any object, const void* sender = nullptr)
{
    // Passing {} as the object makes an empty std::any, which is how the test posts without a
    // payload.
    return Notification{name, std::move(object), sender, {}};
}

TEST(TopicSubscriptionTest, WorkGetsWhatItTakesAndAPostWithoutThePayloadSetsOffNoWorkThatTakesIt)
{
    Owner owner;
    const TopicSubscription<Owner> level{kLevel, [](Owner& o, int value) { o.levels.push_back(value); }};
    const TopicSubscription<Owner> counted{kCounted, &Owner::count};
    const TopicSubscription<Owner> changed{kLevel, [](Owner& o) { ++o.changes; }};
    const TopicSubscription<Owner> whole{kChanged, [](Owner& o, const Notification& n) { o.lastSender = n.sender; }};

    level.handler(owner, postOf(kLevel.name, 7));
    // This post holds no int, so levels still has the 7 alone. The changed row, bound to the same
    // topic without taking the value, does count such a post.
    level.handler(owner, postOf(kLevel.name, {}));
    counted.handler(owner, postOf(kCounted.name, std::make_shared<int>(9)));
    changed.handler(owner, postOf(kLevel.name, {}));
    whole.handler(owner, postOf(kChanged.name, {}, &owner));

    EXPECT_EQ(owner.levels, (std::vector<int>{7, 9}));
    EXPECT_EQ(owner.changes, 1);
    EXPECT_EQ(owner.lastSender, &owner);
    EXPECT_EQ(level.name, kLevel.name);
}
} // namespace
