#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
const QString kChanged = QStringLiteral("TestThingDidChange");
const QString kOther = QStringLiteral("TestOtherThing");

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<QString> calls;

    NotificationCenter::Handler record(const QString& label)
    {
        return [this, label](const Notification&) { calls.push_back(label); };
    }
};

TEST_F(NotificationCenterTest, DeliversByNameAndSenderInRegistrationOrder)
{
    int senderA = 0;
    int senderB = 0;
    center.addObserver(kChanged, nullptr, record("any-1"));
    center.addObserver(kChanged, &senderA, record("only-A"));
    center.addObserver(kOther, nullptr, record("other"));
    center.addObserver(kChanged, &senderB, record("only-B"));
    center.addObserver(kChanged, nullptr, record("any-2"));

    center.post(kChanged, {}, &senderA);
    EXPECT_EQ(calls, (std::vector<QString>{"any-1", "only-A", "any-2"}));

    calls.clear();
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"any-1", "any-2"}));

    calls.clear();
    center.post("NobodyListens");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, CarriesObjectAndUserInfo)
{
    auto payload = std::make_shared<int>(7);
    Notification received;
    center.addObserver(kChanged, nullptr, [&](const Notification& note) { received = note; });

    center.post(kChanged, payload, this, {{"Level", 0.5}});

    ASSERT_NE(received.objectAs<std::shared_ptr<int>>(), nullptr);
    EXPECT_EQ(*received.objectAs<std::shared_ptr<int>>(), payload);
    EXPECT_EQ(received.objectAs<QString>(), nullptr);
    EXPECT_EQ(received.sender, this);
    EXPECT_EQ(received.userInfo.value("Level").toDouble(), 0.5);
    EXPECT_EQ(received.name, kChanged);
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryTakeEffectAsPromised)
{
    NotificationCenter::ObserverId second{};
    center.addObserver(kChanged, nullptr, [&](const Notification&) {
        calls.push_back("first");
        center.removeObserver(second);
        center.addObserver(kChanged, nullptr, record("added"));
    });
    second = center.addObserver(kChanged, nullptr, record("second"));
    center.addObserver(kChanged, nullptr, record("third"));

    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"first", "third"}));

    calls.clear();
    center.post(kChanged);
    EXPECT_EQ(calls, (std::vector<QString>{"first", "third", "added"}));
}

TEST_F(NotificationCenterTest, ObserverCanRemoveItselfWhileRunning)
{
    NotificationCenter::ObserverId self{};
    self = center.addObserver(kChanged, nullptr, [&](const Notification&) {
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

    center.removeObserver(&owner, kChanged, &sender);
    center.post(kChanged, {}, &sender);
    EXPECT_EQ(calls, (std::vector<QString>{"owned-changed", "unowned"}));

    calls.clear();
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
    std::atomic<int> delivered = 0;
    center.addObserver(kChanged, nullptr, [&](const Notification&) { ++delivered; });
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                const auto id = center.addObserver(kChanged, nullptr, [](const Notification&) {});
                center.post(kChanged);
                center.removeObserver(id);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(delivered, 800);
}
} // namespace
