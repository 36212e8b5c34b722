#include "FakeDatagramSocket.h"
#include "LogCapture.h"
#include "OSCTestBytes.h"
#include "WaitUntil.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/OSCClient.h"
#include "remote/QTXOSCBundle.h"
#include "remote/QTXOSCMessage.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

// Floods through the fake socket, read by the client's own thread while the main loop is busy
// elsewhere: every press and command reaches the main loop in the order it came, and only a
// level still waiting gives way to a newer value of its address.
namespace {
FakeDatagramSocket::Bytes datagram(const QString& address, const QVariantList& arguments = {})
{
    const QByteArray bytes = OSCTestBytes::message(address, arguments);
    return {bytes.begin(), bytes.end()};
}

// One posted message: its address and its first value (-1 for none).
struct Posted {
    QString address;
    double value;

    friend bool operator==(const Posted&, const Posted&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Posted& posted)
    {
        return out << posted.address.toStdString() << " " << posted.value;
    }
};

class OSCClientFloodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotificationCenter::defaultCenter().addObserver(
            OSCClient::messageReadCompletionNotification, nullptr,
            [this](const Notification& note) {
                const auto& message = *note.objectAs<std::shared_ptr<const QTXOSCMessage>>();
                const QVariant value = message->argumentAtIndex(0);
                posted.push_back({message->addressString(), value.isValid() ? value.toDouble() : -1.0});
            },
            this);
    }
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

    // Hands the datagrams over and waits until the reader has taken every one, without running
    // the main loop, which is what a busy console does.
    void flood(const std::vector<FakeDatagramSocket::Bytes>& datagrams)
    {
        const int until = socket.receiveCalls() + int(datagrams.size());
        for (const auto& each : datagrams)
            socket.deliver(each, {});
        ASSERT_TRUE(waitWithoutMainLoop([&] { return socket.receiveCalls() > until; }));
    }
    static bool waitWithoutMainLoop(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<Posted> postedTo(const QString& prefix) const
    {
        std::vector<Posted> matching;
        std::copy_if(posted.begin(), posted.end(), std::back_inserter(matching),
            [&](const Posted& each) { return each.address.startsWith(prefix); });
        return matching;
    }

    LogCapture log;
    std::unique_ptr<FakeDatagramSocket> owned = std::make_unique<FakeDatagramSocket>();
    FakeDatagramSocket& socket = *owned;
    OSCClient client{8000, std::move(owned)};
    std::vector<Posted> posted;
};

TEST_F(OSCClientFloodTest, APressAndItsReleaseInOneWakeUpBothArriveInOrder)
{
    flood({datagram("/tracks/1/bo", {1}), datagram("/tracks/1/bo", {0}), datagram("/cues/2", {1.0f}),
        datagram("/cues/2", {0.0f}), datagram("/command/next", {1}), datagram("/command/next", {1})});

    ASSERT_TRUE(waitUntil([&] { return posted.size() >= 6; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(posted,
        (std::vector<Posted>{{"/tracks/1/bo", 1}, {"/tracks/1/bo", 0}, {"/cues/2", 1}, {"/cues/2", 0},
            {"/command/next", 1}, {"/command/next", 1}}));
}

// A waiting level gives way to a newer value of its address only across other levels: a
// press or a command between them may change what the newer value means.
TEST_F(OSCClientFloodTest, OnlyALevelGivesWayToANewerValueOfItsAddressAcrossOtherLevels)
{
    flood({datagram("/tracks/1/fader", {0.125f}), datagram("/tracks/1/bo", {1}), datagram("/tracks/1/fader", {0.5f}),
        datagram("/command/masterlevel", {0.25f}), datagram("/tracks/1/fader", {0.75f}),
        datagram("/command/blackout", {1})});

    ASSERT_TRUE(waitUntil([&] { return postedTo("/command/blackout").size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(posted,
        (std::vector<Posted>{{"/tracks/1/fader", 0.125}, {"/tracks/1/bo", 1}, {"/command/masterlevel", 0.25},
            {"/tracks/1/fader", 0.75}, {"/command/blackout", 1}}))
        << "the value before the press stays; the newest one after it stands for the one across the master";
}

TEST_F(OSCClientFloodTest, AFloodOfDistinctAddressesKeepsEveryPress)
{
    // One second of a 10,000 messages a second flood arriving while the console was busy, with a
    // press and release of a cue among every hundred.
    constexpr int kFlood = 10000;
    constexpr int kPressEvery = 100;
    std::vector<FakeDatagramSocket::Bytes> datagrams;
    for (int index = 0; index < kFlood; ++index) {
        datagrams.push_back(datagram(QStringLiteral("/tracks/%1/fader").arg(index + 1), {0.5f}));
        if (index % kPressEvery == 0) {
            datagrams.push_back(datagram(QStringLiteral("/cues/%1").arg(index / kPressEvery + 1), {1}));
            datagrams.push_back(datagram(QStringLiteral("/cues/%1").arg(index / kPressEvery + 1), {0}));
        }
    }
    flood(datagrams);

    ASSERT_TRUE(waitUntil([&] { return posted.size() >= datagrams.size(); }));
    const std::vector<Posted> cues = postedTo("/cues/");
    ASSERT_EQ(cues.size(), size_t(2 * kFlood / kPressEvery));
    for (size_t press = 0; press < cues.size() / 2; ++press) {
        const QString address = QStringLiteral("/cues/%1").arg(press + 1);
        EXPECT_EQ(cues[2 * press], (Posted{address, 1}));
        EXPECT_EQ(cues[2 * press + 1], (Posted{address, 0}));
    }
    EXPECT_EQ(postedTo("/tracks/").size(), size_t(kFlood));
}

TEST_F(OSCClientFloodTest, AFullQueueHoldsTheReaderBackAndLosesNothing)
{
    const size_t total = OSCClient::kQueueCapacity + 100;
    std::vector<FakeDatagramSocket::Bytes> datagrams;
    for (size_t index = 0; index < total; ++index)
        datagrams.push_back(datagram(QStringLiteral("/cues/%1").arg(index), {1}));
    for (const auto& each : datagrams)
        socket.deliver(each, {});
    ASSERT_TRUE(waitWithoutMainLoop([&] { return log.contains("OSC input waits"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    ASSERT_TRUE(waitUntil([&] { return posted.size() == total; }));
    EXPECT_EQ(posted.front().address, "/cues/0");
    EXPECT_EQ(posted.back().address, QStringLiteral("/cues/%1").arg(total - 1));
    const QStringList lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(), [](const QString& line) { return line.startsWith("OSC input waits"); }),
        1)
        << "said once as the wait begins, not once a poll";
}

// A bundle counts as the messages it holds: bundles of many messages read on unchecked piled
// up without bound while the console was busy, until memory ran out.
TEST_F(OSCClientFloodTest, ABundleTakesTheRoomOfItsMessagesInTheQueue)
{
    constexpr int kPerBundle = 2048;
    const size_t bundles = OSCClient::kQueueCapacity / kPerBundle + 2;
    QList<QByteArray> elements;
    for (int index = 0; index < kPerBundle; ++index)
        elements << OSCTestBytes::message(QStringLiteral("/cues/%1").arg(index), {1});
    const QByteArray bundle = OSCTestBytes::bundle(elements);
    std::vector<std::shared_ptr<const QTXOSCBundle>> posted;
    NotificationCenter::defaultCenter().addObserver(
        OSCClient::bundleReadCompletionNotification, nullptr,
        [&posted](
            const Notification& note) { posted.push_back(*note.objectAs<std::shared_ptr<const QTXOSCBundle>>()); },
        &posted);
    const int reads = socket.receiveCalls();
    for (size_t index = 0; index < bundles; ++index)
        socket.deliver({bundle.begin(), bundle.end()}, {});
    ASSERT_TRUE(waitWithoutMainLoop(
        [&] { return log.contains("OSC input waits") || socket.receiveCalls() > reads + int(bundles); }));
    EXPECT_TRUE(log.contains("OSC input waits")) << "the reader waits once a queue's worth of messages waits";

    ASSERT_TRUE(waitUntil([&] { return posted.size() == bundles; }));
    NotificationCenter::defaultCenter().removeObserver(&posted);
    for (const auto& each : posted)
        EXPECT_EQ(each->numberOfBundles(), kPerBundle);
}

TEST_F(OSCClientFloodTest, MalformedDatagramsAreLoggedOnceASecond)
{
    const FakeDatagramSocket::Bytes malformed{'/', 'a', 'b', 0, 0, 0};
    std::vector<FakeDatagramSocket::Bytes> datagrams(5000, malformed);
    datagrams.push_back(datagram("/command/masterlevel", {0.5f}));
    flood(datagrams);

    ASSERT_TRUE(waitUntil([&] { return !posted.empty(); }));
    EXPECT_EQ(posted, (std::vector<Posted>{{"/command/masterlevel", 0.5}}));
    EXPECT_LE(log.lines().filter("Not a valid OSC packet").size(), 2) << "a line a second, not one a datagram";
}
} // namespace
