/*
 * Drives the artnet_ functions on an ArtNetNode whose socket is a fake kept by the fixture. SetUp
 * starts the node, so a test goes straight to queuing datagrams or errors on the fake, calling a
 * read or a send, and checking the return code, the error text and what the fake recorded. The
 * fake stays reachable by reference after the node has taken the pointer.
 */
#include "artnet/ArtNetNode.h"

#include "FakeDatagramSocket.h"
#include "artnet/artnet.h"

#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The node over an in-memory socket: how it opens, reads and sends, without a network.
namespace {
using Bytes = std::vector<uint8_t>;

constexpr DatagramSocket::Endpoint kPeer{0x7F000002, ArtNet::kUdpPort}; // 127.0.0.2
constexpr int kDatagramsPerRead = 64;
// The opcode 0x2000 is stored low byte first, the protocol version 14 high byte first.
const Bytes kPoll = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0x00, 0x0E, 0x00, 0x00};

in_addr ipv4(uint32_t hostOrder)
{
    return in_addr{htonl(hostOrder)};
}

class ArtNetNodeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(artnet_start(&node), ARTNET_EOK) << artnet_strerror(); }

    // Declaration order matters here: the reference has to be bound before the node's initialiser
    // moves the pointer away.
    std::unique_ptr<FakeDatagramSocket> owned = std::make_unique<FakeDatagramSocket>();
    FakeDatagramSocket& socket = *owned;
    ArtNetNode node{ipv4(INADDR_LOOPBACK), ipv4(0x7FFFFFFF), std::move(owned)};
    Bytes frame = Bytes(512, 0x11);
};
} // namespace

TEST_F(ArtNetNodeTest, StartOpensTheSharedArtNetPortForBroadcast)
{
    EXPECT_EQ(socket.boundPort(), ArtNet::kUdpPort);
    EXPECT_TRUE(socket.broadcastEnabled());
    EXPECT_GE(artnet_get_sd(&node), 0);
    artnet_stop(&node);
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(artnet_get_sd(&node), -1);
}

TEST_F(ArtNetNodeTest, ReadAnswersEachPollToItsSenderAtMostABatchAtATime)
{
    socket.deliver(Bytes(ArtNet::kLargestPacket + 1, 0), kPeer); // longer than any packet: dropped
    // 71 datagrams now wait. The first read takes 64, and the oversized one among them earns no
    // answer, which leaves 63 replies; the second read takes the other 7 and brings the total to
    // 70.
    for (int i = 0; i < kDatagramsPerRead + 6; ++i)
        socket.deliver(kPoll, kPeer);

    ASSERT_EQ(artnet_read(&node, 0), ARTNET_EOK);
    EXPECT_EQ(socket.sent().size(), std::size_t(kDatagramsPerRead - 1));
    ASSERT_EQ(artnet_read(&node, 0), ARTNET_EOK);
    const auto sent = socket.sent();
    ASSERT_EQ(sent.size(), std::size_t(kDatagramsPerRead + 6));
    EXPECT_TRUE(std::ranges::all_of(sent, [](const FakeDatagramSocket::Sent& reply) {
        return reply.destination == kPeer && reply.datagram.size() == 239 && reply.datagram[9] == 0x21;
    }));
}

TEST_F(ArtNetNodeTest, DatagramsItCannotUseAreCountedAsDropped)
{
    Bytes otherVersion = kPoll;
    otherVersion[11] = 0x0D;
    const Bytes dropped[] = {Bytes(ArtNet::kLargestPacket + 1, 0), Bytes{'h', 'e', 'l', 'l', 'o'},
        Bytes(kPoll.begin(), kPoll.end() - 4), otherVersion, Bytes()};
    for (const Bytes& datagram : dropped)
        socket.deliver(datagram, kPeer);
    // The valid poll goes last, so its single reply shows that none of the five before it, the
    // empty one included, ended the read early.
    socket.deliver(kPoll, kPeer);

    ASSERT_EQ(artnet_read(&node, 0), ARTNET_EOK);
    EXPECT_EQ(node.droppedDatagrams(), std::size(dropped));
    EXPECT_EQ(socket.sent().size(), 1u);
}

TEST_F(ArtNetNodeTest, AFailedSendOrReceiveIsANetworkErrorWithItsCause)
{
    socket.setSendError(std::make_error_code(std::errc::network_unreachable));
    EXPECT_EQ(artnet_send_dmx_unicast(&node, "127.0.0.2", 0, 512, frame.data()), ARTNET_ENET);
    EXPECT_EQ(artnet_strerror(), "artnet_send_dmx_unicast : sending the packet failed (Network is unreachable)");
    EXPECT_EQ(artnet_send_dmx(&node, 0, 512, frame.data()), ARTNET_ENET);

    socket.setReceiveError(std::make_error_code(std::errc::network_down));
    EXPECT_EQ(artnet_read(&node, 0), ARTNET_ENET);
    EXPECT_EQ(artnet_strerror(), "artnet_read : receive failed");
}
