#include "FakeDatagramSocket.h"
#include "LogCapture.h"
#include "OSCTestBytes.h"
#include "WaitUntil.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/OSCClient.h"
#include "remote/QTXOSCMessage.h"

#include <QCoreApplication>

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

// A flood through the fake socket, read by the client's own thread while the main loop is
// busy elsewhere: what reaches the main loop is bounded, and the command sent last is there.
namespace {
template <size_t N> FakeDatagramSocket::Bytes bytes(const char (&text)[N])
{
    return FakeDatagramSocket::Bytes(text, text + N - 1);
}

const FakeDatagramSocket::Bytes kBlackoutOn = bytes("/tracks/0/bo\0\0\0\0,i\0\0\0\0\0\x01");
const FakeDatagramSocket::Bytes kMasterHalf = bytes("/master\0,f\0\0\x3f\0\0\0");
const FakeDatagramSocket::Bytes kMalformed = bytes("/ab\0\0\0");

class OSCClientFloodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotificationCenter::defaultCenter().addObserver(
            OSCClient::messageReadCompletionNotification, nullptr,
            [this](const Notification& note) {
                addresses.push_back((*note.objectAs<std::shared_ptr<const QTXOSCMessage>>())->addressString());
            },
            this);
    }
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

    // Hands the datagrams over and waits until the reader has taken every one.
    void flood(const std::vector<FakeDatagramSocket::Bytes>& datagrams)
    {
        const int before = socket.receiveCalls();
        for (const auto& datagram : datagrams)
            socket.deliver(datagram, {});
        ASSERT_TRUE(waitUntilRead(before + int(datagrams.size())));
    }
    // Without running the main loop, which is what a busy console does.
    bool waitUntilRead(int receiveCalls)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (socket.receiveCalls() <= receiveCalls) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    LogCapture log;
    std::unique_ptr<FakeDatagramSocket> owned = std::make_unique<FakeDatagramSocket>();
    FakeDatagramSocket& socket = *owned;
    OSCClient client{8000, std::move(owned)};
    QStringList addresses;
};

TEST_F(OSCClientFloodTest, RepeatedCommandsMergeAndTheLastCommandArrives)
{
    std::vector<FakeDatagramSocket::Bytes> datagrams(5000, kBlackoutOn);
    datagrams.insert(datagrams.end(), 5000, kMalformed);
    datagrams.push_back(kMasterHalf);
    flood(datagrams);

    ASSERT_TRUE(waitUntil([&] { return addresses.contains("/master"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(addresses, (QStringList{"/tracks/0/bo", "/master"})) << "one of each, in the order they came";
    EXPECT_LE(log.lines().filter("Not a valid OSC packet").size(), 2) << "a line a second, not one a datagram";
}

TEST_F(OSCClientFloodTest, WhatDoesNotFitIsDroppedCountedAndLoggedOnce)
{
    std::vector<FakeDatagramSocket::Bytes> datagrams;
    for (size_t index = 0; index < OSCClient::kQueueCapacity + 100; ++index) {
        const QByteArray datagram = OSCTestBytes::message(QStringLiteral("/cues/%1").arg(index));
        datagrams.emplace_back(datagram.begin(), datagram.end());
    }
    flood(datagrams);

    ASSERT_TRUE(waitUntil([&] { return qsizetype(addresses.size()) == qsizetype(OSCClient::kQueueCapacity); }));
    EXPECT_EQ(addresses.front(), "/cues/0");
    const QStringList lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const QString& line) { return line.startsWith("OSC datagram dropped"); }),
        1)
        << "the rest are counted, not logged one by one";

    // Once there is room again, input goes on.
    flood({kMasterHalf});
    EXPECT_TRUE(waitUntil([&] { return addresses.back() == "/master"; }));
}
} // namespace
