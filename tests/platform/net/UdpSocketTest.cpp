/*
 * Sends real datagrams between two UDP sockets on loopback, checking what a receive reports and
 * how failures are logged. The first test sends three datagrams before reading any and relies on
 * their order. The second makes sends and receives fail repeatedly and counts log lines, which
 * start with the name given to each socket.
 */
#include "platform/net/UdpSocket.h"

#include "LogCapture.h"
#include "WaitUntil.h"

#include <array>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <vector>

// Inside the test's own network namespace: datagrams go only to loopback.
namespace {
using Status = DatagramSocket::ReceiveStatus;

constexpr uint16_t kPort = 6100;
// Address and port are both in host byte order, as INADDR_LOOPBACK is defined.
constexpr DatagramSocket::Endpoint kReceiverAddress{INADDR_LOOPBACK, kPort};
// Port 0 is no destination: the send fails at once and nothing leaves.
constexpr DatagramSocket::Endpoint kNoDestination{INADDR_LOOPBACK, 0};

// Counts matching lines only, so other log output does no harm.
int linesContaining(const LogCapture& log, const QString& text)
{
    return int(log.lines().filter(text).size());
}
} // namespace

TEST(UdpSocketTest, CarriesDatagramsWithTheirSenderAndReportsTooLongOnes)
{
    UdpSocket receiver("receiver");
    UdpSocket sender("sender");
    ASSERT_TRUE(receiver.open() && receiver.bind(kPort, DatagramSocket::Sharing::Exclusive));
    // Bound to a known port so that the sender's address can be checked on arrival.
    ASSERT_TRUE(sender.open() && sender.bind(kPort + 1, DatagramSocket::Sharing::Exclusive));
    std::array<uint8_t, 4> buffer{};
    EXPECT_EQ(receiver.receive(buffer, 0).status, Status::TimedOut);

    // For a buffer of four bytes: one that fits, one that is too long and an empty one. Sending
    // gives an error code, which is false on success.
    const std::vector<uint8_t> datagrams[] = {{1, 2, 3}, {1, 2, 3, 4, 5}, {}};
    for (const auto& datagram : datagrams)
        EXPECT_FALSE(sender.sendTo(datagram, kReceiverAddress));

    auto result = receiver.receive(buffer, kPatienceMs);
    EXPECT_EQ(result.status, Status::Received);
    EXPECT_EQ(result.from, (DatagramSocket::Endpoint{INADDR_LOOPBACK, kPort + 1}));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + result.length), datagrams[0]);
    result = receiver.receive(buffer, kPatienceMs);
    // Reading the long datagram uses it up, cut off or not, so the next receive gets the empty
    // one.
    EXPECT_EQ(result.status, Status::TooLong);
    EXPECT_EQ(result.length, 5u);
    result = receiver.receive(buffer, kPatienceMs);
    // An empty datagram counts as received with length 0 and must not look like a timeout.
    EXPECT_EQ(result.status, Status::Received);
    EXPECT_EQ(result.length, 0u);
}

TEST(UdpSocketTest, LogsTheCauseOncePerRunOfFailures)
{
    LogCapture log;
    UdpSocket receiver("receiver");
    UdpSocket sender("sender");
    ASSERT_TRUE(receiver.open() && receiver.bind(kPort, DatagramSocket::Sharing::Exclusive));
    ASSERT_TRUE(sender.open());
    const std::array<uint8_t, 1> datagram{7};

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sender.sendTo(datagram, kNoDestination), std::errc::invalid_argument);
    // Three failures in a row make one line. The successful send below ends that run, so the next
    // failure is logged again and the count becomes 2.
    EXPECT_EQ(linesContaining(log, "sender send failed: Invalid argument"), 1);
    EXPECT_FALSE(sender.sendTo(datagram, kReceiverAddress)); // ends the run
    EXPECT_TRUE(sender.sendTo(datagram, kNoDestination));
    EXPECT_EQ(linesContaining(log, "sender send failed: Invalid argument"), 2);

    // Receiving on the closed socket fails at once each time, and these three failures also form
    // one run with one line.
    receiver.close();
    std::array<uint8_t, 4> buffer{};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(receiver.receive(buffer, 0).status, Status::Failed);
    EXPECT_EQ(linesContaining(log, "receiver receive failed: Bad file descriptor"), 1);
}
