/*
 * Checks that an sACNStreamServer sets its socket up for multicast on a named interface, passes
 * datagrams on, and counts the sends that fail, using a fake socket in place of the network.
 */
#include "net/sACNStreamServer.h"

#include "FakeDatagramSocket.h"

#include <gtest/gtest.h>
#include <memory>
#include <net/if.h>

TEST(sACNStreamServerTest, MulticastsThroughTheInterfaceAndCountsFailedSends)
{
    auto owned = std::make_unique<FakeDatagramSocket>();
    // Taken before the move, because the server owns the socket afterwards; the reference is good
    // for as long as the server lives.
    FakeDatagramSocket& socket = *owned;
    sACNStreamServer server(std::move(owned));
    // A failed open leaves the server able to open another interface.
    EXPECT_FALSE(server.open("nosuchif0"));
    ASSERT_TRUE(server.open("lo"));
    EXPECT_EQ(socket.multicastInterface(), std::make_pair(if_nametoindex("lo"), sACNStreamServer::kMulticastTTL));

    CIPAddr universe1;
    universe1.setIPv4(0xEFFF0001);
    universe1.setPort(5568);
    const std::vector<uint8_t> packet{1, 2, 3};
    EXPECT_TRUE(server.send(packet, universe1));
    // The error stays set for both sends that follow, which gives the count of 2 and leaves one
    // datagram recorded.
    socket.setSendError(std::make_error_code(std::errc::network_unreachable));
    EXPECT_FALSE(server.send(packet, universe1));
    EXPECT_FALSE(server.send(packet, universe1));

    EXPECT_EQ(server.sendErrorCount(), 2u);
    const auto sent = socket.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].datagram, packet);
    EXPECT_EQ(sent[0].destination, (DatagramSocket::Endpoint{0xEFFF0001, 5568}));
}
