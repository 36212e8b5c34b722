/*
 * Checks a notification center from two sides: static assertions settle which posts and observers
 * the types admit, and the tests then follow real posts to their observers. Handlers have run by
 * the time post returns, so a test can read what they noted on the next line without an event
 * loop. The fixture gives each test a center of its own and handlers that append a label to a
 * shared list, which turns the order of delivery into something to compare.
 */
#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
constexpr Topic<NoPayload> kChanged{"TestThingDidChange"};
constexpr Topic<NoPayload> kOther{"TestOtherThing"};
constexpr Topic<NoPayload> kUnobserved{"NobodyListens"};
constexpr Topic<std::shared_ptr<int>> kCounted{"TestCountDidChange"};

// Whether `center.post(topic, argument)` compiles.
template <class TopicType, class Argument>
concept Postable = requires(NotificationCenter& center, TopicType topic, Argument argument)
{
    center.post(topic, argument);
};
// Whether a post that leaves the payload out compiles; Postable passes an argument in each case
// and cannot tell.
template <class TopicType>
concept PostableBare = requires(NotificationCenter& center, TopicType topic)
{
    center.post(topic);
};

static_assert(Postable<Topic<std::shared_ptr<int>>, std::shared_ptr<int>>);
static_assert(!Postable<Topic<std::shared_ptr<int>>, QString>, "a post carries its topic's payload");
static_assert(!Postable<Topic<std::shared_ptr<int>>, std::shared_ptr<double>>);
static_assert(!PostableBare<Topic<std::shared_ptr<int>>>, "a topic with a payload is not posted without one");
static_assert(PostableBare<Topic<NoPayload>>);
static_assert(!Postable<Topic<NoPayload>, const void*>, "a pointer does not pass for nothing, nor for the sender");

// Observers follow the rule of the controller's subscription rows: the topic's payload
// exactly, nothing, or the whole Notification.
static_assert(ObserverOf<decltype([](int) {}), int>);
static_assert(ObserverOf<decltype([](const std::shared_ptr<int>&) {}), std::shared_ptr<int>>);
static_assert(ObserverOf<decltype([] {}), int>, "an observer may leave the payload aside");
static_assert(ObserverOf<decltype([](const Notification&) {}), int>, "or read the whole post");
static_assert(ObserverOf<decltype([]() mutable {}), NoPayload>);
static_assert(ObserverOf<NotificationCenter::Handler, NoPayload>);
static_assert(ObserverOf<void (*)(int), int>);

// C++ would turn int into float, and shared_ptr<int> into shared_ptr<const int>, by itself, so a
// test for mere callability would let this observer and the next one through.
static_assert(!ObserverOf<decltype([](float) {}), int>, "no conversion hides a mismatch");
static_assert(!ObserverOf<decltype([](const std::shared_ptr<const int>&) {}), std::shared_ptr<int>>);
static_assert(!ObserverOf<decltype([](int&) {}), int>, "the payload is not the observer's to change");
// With an auto parameter the call operator is a template, which has no single parameter type to
// compare with the payload.
static_assert(!ObserverOf<decltype([](const auto&) {}), int>, "a generic observer is checked against nothing");
static_assert(!ObserverOf<decltype([](NoPayload) {}), NoPayload>, "a post of nothing carries no payload to take");

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<QString> calls;

    // The label is copied into the handler, but the list is reached through the fixture, so a
    // handler must not run after the fixture is gone.
    NotificationCenter::Handler record(const QString& label)
    {
        return [this, label](const Notification&) { calls.push_back(label); };
    }
};

TEST_F(NotificationCenterTest, DeliversByNameAndSenderInRegistrationOrder)
{
    // The two integers serve only as distinct addresses to post from; their values are not read.
    int senderA = 0;
    int senderB = 0;
    center.addObserver(kChanged, nullptr, record("any-1"));
    center.addObserver(kChanged, &senderA, record("only-A"));
    center.addObserver(kOther, nullptr, record("other"));
    center.addObserver(kChanged, &senderB, record("only-B"));
    center.addObserver(kChanged, nullptr, record("any-2"));

    // The braces stand for the empty payload, which has to be given to reach the sender argument.
    // "only-A" comes between the two observers of any sender, so both kinds share one order of
    // registration.
    center.post(kChanged, {}, &senderA);
    EXPECT_EQ(calls, (std::vector<QString>{"any-1", "only-A", "any-2"}));

    calls.clear();
    // Without a sender, observers bound to one are passed over, and only those registered with
    // nullptr are told.
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"any-1", "any-2"}));

    calls.clear();
    center.post(kUnobserved);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, CarriesObjectAndUserInfo)
{
    auto payload = std::make_shared<int>(7);
    Notification received;
    std::shared_ptr<int> typed;
    // The notification is copied, because it is looked at after the post has ended. This observer
    // and the next two take the same post in the three permitted forms.
    center.addObserver(kCounted, nullptr, [&](const Notification& note) { received = note; });
    center.addObserver(kCounted, nullptr, [&](const std::shared_ptr<int>& count) { typed = count; });
    center.addObserver(kCounted, nullptr, [this] { calls.push_back("told"); });

    center.post(kCounted, payload, this, {{"Level", 0.5}});

    // Comparing shared pointers compares addresses, so this asks for the very same int and not for
    // another one holding 7.
    EXPECT_EQ(typed, payload);
    EXPECT_EQ(calls, (std::vector<QString>{"told"}));

    ASSERT_NE(received.objectAs<std::shared_ptr<int>>(), nullptr);
    EXPECT_EQ(*received.objectAs<std::shared_ptr<int>>(), payload);
    // Asking for a type other than the posted one gives null, not a converted value.
    EXPECT_EQ(received.objectAs<QString>(), nullptr);
    EXPECT_EQ(received.sender, this);
    EXPECT_EQ(received.userInfo.value("Level").toDouble(), 0.5);
    EXPECT_EQ(received.name, kCounted.name);

    // The variable still holds the object of the earlier post, so finding none below shows that
    // the new post replaced it.
    center.addObserver(kChanged, nullptr, [&](const Notification& note) { received = note; });
    center.post(kChanged, {}, this);
    EXPECT_FALSE(received.object.has_value()) << "a topic without payload posts no object";
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryTakeEffectAsPromised)
{
    // Declared ahead of the first observer, which captures it by reference; the id is filled in
    // before anything is posted.
    NotificationCenter::ObserverId second{};
    center.addObserver(kChanged, nullptr, [&](const Notification&) {
        calls.push_back("first");
        center.removeObserver(second);
        center.addObserver(kChanged, nullptr, record("added"));
    });
    second = center.addObserver(kChanged, nullptr, record("second"));
    center.addObserver(kChanged, nullptr, record("third"));

    // The first handler removes "second" before its turn, so it is skipped in this same post,
    // while the observer added on the way has to wait for the next one.
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"first", "third"}));

    calls.clear();
    // The first handler runs again: it removes an id that is already gone, which has no effect,
    // and adds another observer. Only the one from the first post answers now, so "added" appears
    // once.
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"first", "third", "added"}));
}

TEST_F(NotificationCenterTest, ObserverCanRemoveItselfWhileRunning)
{
    NotificationCenter::ObserverId self{};
    self = center.addObserver(kChanged, nullptr, [&](const Notification&) {
        // The list is reached through the handler's captures after this removal, so the running
        // handler must stay alive although it is no longer registered.
        center.removeObserver(self);
        calls.push_back("once");
    });
    center.post(kChanged);
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"once"}));
}

TEST_F(NotificationCenterTest, OwnerRemovesItsSubscriptionsByNameOrAll)
{
    int owner = 0;
    int sender = 0;
    center.addObserver(kChanged, nullptr, record("owned-changed"), &owner);
    center.addObserver(kChanged, &sender, record("owned-changed-sender"), &owner);
    center.addObserver(kOther, nullptr, record("owned-other"), &owner);
    center.addObserver(kChanged, nullptr, record("unowned"));

    // Naming the sender removes only the subscription bound to it. "owned-changed" listens to any
    // sender, so it stays and still hears this sender's post.
    center.removeObserver(&owner, kChanged, &sender);
    center.post(kChanged, {}, &sender);
    EXPECT_EQ(calls, (std::vector<QString>{"owned-changed", "unowned"}));

    calls.clear();
    // Without a sender, what the owner has left on this topic goes; its subscription to the other
    // topic remains until the call that names the owner alone.
    center.removeObserver(&owner, kChanged);
    center.post(kChanged);
    center.post(kOther);
    EXPECT_EQ(calls, (std::vector<QString>{"unowned", "owned-other"}));

    calls.clear();
    center.removeObserver(&owner);
    center.post(kChanged);
    center.post(kOther);
    EXPECT_EQ(calls, (std::vector<QString>{"unowned"}));
}

TEST_F(NotificationCenterTest, PostsAndSubscriptionsFromManyThreads)
{
    // Atomic, because several threads post at once and the handler may run on more than one of
    // them.
    std::atomic<int> delivered = 0;
    center.addObserver(kChanged, nullptr, [&](const Notification&) { ++delivered; });
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                // Short-lived observers keep changing the list while other threads deliver. The
                // handler captures nothing, since another thread's post may call it.
                const auto id = center.addObserver(kChanged, nullptr, [](const Notification&) {});
                center.post(kChanged);
                center.removeObserver(id);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Four threads with 200 posts each make 800: the lasting observer misses none and hears none
    // twice, however the changes fall between the posts.
    EXPECT_EQ(delivered, 800);
}
} // namespace
