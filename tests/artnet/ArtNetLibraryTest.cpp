/*
 * Checks the artnet_* calls down to the bytes on the wire. The fixture hands each test a
 * configured but unstarted node, so tests that send or poll start it first. Incoming DMX and poll
 * replies are mostly fed straight into handleDatagram, which works without a start, while real
 * traffic runs through UdpTestSocket peers on the Art-Net port. What the node says about itself is
 * read from the raw poll reply by byte offset, and what the handlers see is gathered in a Received
 * object passed as their user data.
 */
#include "UdpTestSocket.h"
#include "artnet/ArtNetNode.h"
#include "artnet/artnet.h"

#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

// The two addresses differ so that a mix-up of the directions shows in the reply bytes and in the
// universe of a frame.
constexpr int kOutPortAddress = 3;
constexpr int kInPortAddress = 1;
// A second loopback address, so that a peer can hold the Art-Net port on an address of its own and
// be reached by unicast.
const std::string kPeerAddress = "127.0.0.2";

// Does no range check: offset + count must not exceed the size, so check the size of a packet
// before slicing it.
Bytes bytesAt(const Bytes& bytes, size_t offset, size_t count)
{
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + count);
}

// Stands in as the sender of datagrams passed to handleDatagram by hand.
in_addr loopback()
{
    in_addr address{};
    inet_pton(AF_INET, "127.0.0.1", &address);
    return address;
}

// A node set up the way the console sets up its own: a server with port 0 both ways.
class ArtNetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node = artnet_new(nullptr, 0);
        ASSERT_NE(node, nullptr) << artnet_strerror();
        artnet_set_node_type(node, ARTNET_SRV);
        artnet_set_short_name(node, "Ostrella");
        artnet_set_long_name(node, "Ostrella Console");
        artnet_set_port_type(node, 0, ARTNET_ENABLE_INPUT | ARTNET_ENABLE_OUTPUT, ARTNET_PORT_DMX);
        // Directions are named from the network's side: DMX the console sends enters Art-Net
        // through an input port. Address 3 therefore appears as SwIn in the poll reply and as the
        // universe of sent frames.
        artnet_set_port_addr(node, 0, ARTNET_INPUT_PORT, kOutPortAddress);
        artnet_set_port_addr(node, 0, ARTNET_OUTPUT_PORT, kInPortAddress);
    }
    void TearDown() override { artnet_destroy(node); }

    // A failed ASSERT leaves this helper but not the calling test, which runs on with a node that
    // is not started.
    void start() { ASSERT_EQ(artnet_start(node), ARTNET_EOK) << artnet_strerror(); }
    // Not a plain read: each call builds the next reply and advances the counter in its report
    // text.
    Bytes reply() { return node->nextPollReply(); }

    artnet_node node = nullptr;
    Bytes frame = Bytes(512, 0x11);
};

TEST_F(ArtNetLibraryTest, ErrorCodesAndTexts)
{
    // One call with its expected result. An empty text means that the call must leave the previous
    // error text as it was.
    struct Case {
        const char* name;
        bool started;
        std::function<int()> call;
        int expected;
        std::string text;
    };
    const uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
    // Order matters: the first row marked as started starts the node and nothing stops it again,
    // so the rows that test sending before the start must come ahead of it.
    const std::vector<Case> cases = {
        {"null node, output switch", false, [&] { return artnet_setoutputportactive(nullptr, 0, 1); }, ARTNET_EARG,
            "artnet_setoutputportactive : argument 1 (artnet_node) was null"},
        {"null node, input switch", false, [&] { return artnet_setinputportactive(nullptr, 0, 1); }, ARTNET_EARG,
            "artnet_setinputportactive : argument 1 (artnet_node) was null"},
        {"null node, MAC", false, [&] { return artnet_setmacaddress(nullptr, mac); }, ARTNET_EARG,
            "artnet_setmacaddress : argument 1 (artnet_node) was null"},
        {"null node, unicast", false,
            [&] { return artnet_send_dmx_unicast(nullptr, "127.0.0.2", 0, 512, frame.data()); }, ARTNET_EARG,
            "artnet_send_dmx_unicast : argument 1 (artnet_node) was null"},
        {"unicast before start", false,
            [&] { return artnet_send_dmx_unicast(node, "127.0.0.2", 0, 512, frame.data()); }, ARTNET_EACTION, ""},
        {"broadcast before start", false, [&] { return artnet_send_dmx(node, 0, 512, frame.data()); }, ARTNET_EACTION,
            ""},
        {"unicast on port 4", true, [&] { return artnet_send_dmx_unicast(node, "127.0.0.2", 4, 512, frame.data()); },
            ARTNET_EARG, "artnet_send_dmx_unicast : port index out of bounds (4 < 0 || 4 > ARTNET_MAX_PORTS)"},
        {"unicast of length 0", true, [&] { return artnet_send_dmx_unicast(node, "127.0.0.2", 0, 0, frame.data()); },
            ARTNET_EARG, "artnet_send_dmx_unicast : Length of dmx data out of bounds (0 < 1 || 0 > ARTNET_MAX_DMX)"},
        {"unicast of length 513", true,
            [&] { return artnet_send_dmx_unicast(node, "127.0.0.2", 0, 513, Bytes(513).data()); }, ARTNET_EARG,
            "artnet_send_dmx_unicast : Length of dmx data out of bounds (513 < 1 || 513 > ARTNET_MAX_DMX)"},
        {"broadcast of length 0", true, [&] { return artnet_send_dmx(node, 0, 0, frame.data()); }, ARTNET_EARG,
            "artnet_send_dmx : Length of dmx data out of bounds (0 < 1 || 0 > ARTNET_MAX_DMX)"},
        {"broadcast of length 513", true, [&] { return artnet_send_dmx(node, 0, 513, Bytes(513).data()); }, ARTNET_EARG,
            "artnet_send_dmx : Length of dmx data out of bounds (513 < 1 || 513 > ARTNET_MAX_DMX)"},
        {"unicast to a host name", true,
            [&] { return artnet_send_dmx_unicast(node, "localhost", 0, 512, frame.data()); }, ARTNET_EARG,
            "artnet_send_dmx_unicast : not an IPv4 address"},
        {"unicast to 300.1.1.1", true, [&] { return artnet_send_dmx_unicast(node, "300.1.1.1", 0, 512, frame.data()); },
            ARTNET_EARG, "artnet_send_dmx_unicast : not an IPv4 address"},
        {"MAC once started", true, [&] { return artnet_setmacaddress(node, mac); }, ARTNET_ESTATE, ""},
        {"second start", true, [&] { return artnet_start(node); }, ARTNET_ESTATE, ""},
    };
    for (const Case& c : cases) {
        // Started once at most, because a second start returns ARTNET_ESTATE, which the last row
        // checks for itself.
        if (c.started && !node->isRunning())
            start();
        // Taken as a copy before the call, to compare with afterwards. For "unicast before start"
        // it holds the null node message left by the row above, and that message must still be
        // there after the refusal.
        const std::string before = artnet_strerror();
        EXPECT_EQ(c.call(), c.expected) << c.name;
        if (!c.text.empty())
            EXPECT_EQ(artnet_strerror(), c.text) << c.name;
        else
            EXPECT_EQ(artnet_strerror(), before) << c.name << ": no error text";
    }
}

TEST_F(ArtNetLibraryTest, OnlyAServerPolls)
{
    start();
    // The type is changed on a running node, so the refusal comes from the type and not from a
    // missing start.
    artnet_set_node_type(node, ARTNET_NODE);
    EXPECT_EQ(artnet_send_poll(node, nullptr, 0xFF), ARTNET_EACTION);
    artnet_set_node_type(node, ARTNET_SRV);
    EXPECT_EQ(artnet_send_poll(node, nullptr, 0xFF), ARTNET_EOK);
}

TEST_F(ArtNetLibraryTest, PortSwitchesSetTheReplyStatusBytes)
{
    struct Case {
        int active;
        uint8_t goodInput;
        uint8_t goodOutput;
    };
    // The cases run on one node in this order. Switching off after on must replace the byte and
    // not add to it: 178 goes from 0x80 to 0x08, not to 0x88. The value 2 then shows that a
    // nonzero number other than 1 does not switch the port on.
    for (const Case& c : {Case{1, 0x80, 0x00}, Case{0, 0x08, 0x08}, Case{2, 0x08, 0x08}}) {
        artnet_setoutputportactive(node, 0, c.active);
        artnet_setinputportactive(node, 0, c.active);
        const Bytes bytes = reply();
        // The output switch drives GoodInput at byte 178 and the input switch GoodOutput at byte
        // 182, again because the reply names directions from the network's side.
        EXPECT_EQ(bytes[178], c.goodInput) << "active " << c.active;
        EXPECT_EQ(bytes[182], c.goodOutput) << "active " << c.active;
    }
}

TEST_F(ArtNetLibraryTest, SendOnADisabledPortIsRefusedAndLeavesItsStatus)
{
    // Needed because a send before the start fails with ARTNET_EACTION, which would hide the check
    // on the port.
    start();
    artnet_setoutputportactive(node, 0, 0);
    EXPECT_EQ(artnet_send_dmx(node, 0, 512, frame.data()), ARTNET_EARG);
    // Read before the unicast below, which fails too and may set a text of its own.
    EXPECT_EQ(artnet_strerror(), "artnet_send_dmx : attempt to send on a disabled port (id:0)");
    EXPECT_EQ(artnet_send_dmx_unicast(node, kPeerAddress.c_str(), 0, 512, frame.data()), ARTNET_EARG);
    // The refused sends must not bring back the 0x80 of an active port.
    EXPECT_EQ(reply()[178], 0x08);
}

TEST_F(ArtNetLibraryTest, PollReplyIdentifiesTheConsole)
{
    const uint8_t mac[6] = {0x02, 0xAB, 0xCD, 0xEF, 0x01, 0x23};
    // The MAC has to be set before the start. The later attempt is refused, and bytes 201 to 206
    // must still show this first address.
    ASSERT_EQ(artnet_setmacaddress(node, mac), ARTNET_EOK);
    artnet_set_subnet_addr(node, 2);
    start();
    const uint8_t later[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(artnet_setmacaddress(node, later), ARTNET_ESTATE);

    // Two replies in a row, to see the counter in the report text go from 0000 to 0001.
    const Bytes first = reply();
    const Bytes second = reply();

    // Fatal on a wrong size, since the checks below index into the packet without any range check.
    ASSERT_EQ(first.size(), 239u);
    // The opcode 0x2100 goes low byte first, then come the four address bytes, then port 6454,
    // which is 0x1936, also low byte first.
    EXPECT_EQ(bytesAt(first, 8, 8), (Bytes{0x00, 0x21, 127, 0, 0, 1, 0x36, 0x19}));
    EXPECT_EQ(first[19], 2) << "SubSwitch";
    EXPECT_EQ(bytesAt(first, 20, 2), (Bytes{0x00, 0xFF})) << "OEM code";
    EXPECT_EQ(bytesAt(first, 24, 2), (Bytes{0x4E, 0x51})) << "ESTA code QN";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[26])), "Ostrella");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[44])), "Ostrella Console");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[108])), "0001 [0000] ostrella");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&second[108])), "0001 [0001] ostrella");
    // The port count is two bytes, high byte first. The type 0xC0 joins 0x80 for output and 0x40
    // for input.
    EXPECT_EQ(bytesAt(first, 172, 3), (Bytes{0x00, 0x01, 0xC0})) << "one port, both ways";
    // Holds the port's own address without the subnet, which travels separately in byte 19.
    EXPECT_EQ(first[186], kOutPortAddress) << "SwIn";
    EXPECT_EQ(first[190], kInPortAddress) << "SwOut";
    EXPECT_EQ(first[200], 0x01) << "style of a server";
    EXPECT_EQ(bytesAt(first, 201, 6), Bytes(mac, mac + 6));
}

TEST_F(ArtNetLibraryTest, NamesAreCutToTheirFields)
{
    artnet_set_short_name(node, std::string(40, 'S').c_str());
    artnet_set_long_name(node, std::string(100, 'L').c_str());
    const Bytes bytes = reply();
    // The short name field runs from byte 26 to 43, so 18 bytes leave 17 for text and one for the
    // terminating zero. The long name has 64 bytes from 44 to 107, which leaves 63.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[26])), std::string(17, 'S'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[44])), std::string(63, 'L'));

    // 16 ASCII bytes and a two-byte character: the character does not fit and is left out whole.
    artnet_set_short_name(node, (std::string(16, 'S') + "\xC3\xA9").c_str());
    // A three-byte character after 62 letters would need 65 bytes where 63 fit. Cutting by bytes
    // alone would keep a stray first byte of it.
    artnet_set_long_name(node, (std::string(62, 'L') + "\xE2\x82\xAC").c_str());
    const Bytes cut = reply();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&cut[26])), std::string(16, 'S'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&cut[44])), std::string(62, 'L'));
}

TEST_F(ArtNetLibraryTest, DmxGoesOutWithOneSequenceAcrossUnicastAndBroadcast)
{
    UdpTestSocket unicastPeer(kPeerAddress, ArtNet::kUdpPort);
    UdpTestSocket broadcastPeer("0.0.0.0", ArtNet::kUdpPort);
    ASSERT_TRUE(unicastPeer.isOpen() && broadcastPeer.isOpen());
    start();
    artnet_setoutputportactive(node, 0, 1);
    // Neighbouring bytes differ, so shifted or swapped data would not compare equal as it would
    // with the constant fill of the fixture.
    for (int i = 0; i < 512; ++i)
        frame[i] = uint8_t(i * 7);

    ASSERT_EQ(artnet_send_dmx_unicast(node, kPeerAddress.c_str(), 0, 512, frame.data()), ARTNET_EOK);
    const auto first = unicastPeer.receive();
    ASSERT_TRUE(first);
    // 18 header bytes and 512 channels.
    ASSERT_EQ(first->size(), 530u);
    // The opcode 0x5000 goes low byte first, the protocol version 14 high byte first. Byte 12 is
    // left out here because it is the sequence number, checked further down.
    EXPECT_EQ(bytesAt(*first, 0, 12), (Bytes{'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0x00, 0x0E}));
    // Physical port 0, universe 3, net 0, then the length high byte first: 0x0200 is 512.
    EXPECT_EQ(bytesAt(*first, 13, 5), (Bytes{0x00, 0x03, 0x00, 0x02, 0x00}));
    EXPECT_EQ(bytesAt(*first, 18, 512), frame);

    ASSERT_EQ(artnet_send_dmx(node, 0, 512, frame.data()), ARTNET_EOK);
    const auto broadcast = broadcastPeer.receive();
    ASSERT_TRUE(broadcast);
    // The cast back to uint8_t matters: 255 + 1 is computed as int and gives 256, which would
    // never equal the wrapped 0.
    EXPECT_EQ((*broadcast)[12], uint8_t((*first)[12] + 1));

    uint8_t previous = (*broadcast)[12];
    bool wrapped = false;
    // 256 steps pass through each value of a byte, so the change from 255 to 0 occurs once
    // wherever the count began. It also shows that 0 is not skipped.
    for (int send = 0; send < 256; ++send) {
        ASSERT_EQ(artnet_send_dmx_unicast(node, kPeerAddress.c_str(), 0, 512, frame.data()), ARTNET_EOK);
        const auto next = unicastPeer.receive();
        ASSERT_TRUE(next);
        EXPECT_EQ((*next)[12], uint8_t(previous + 1));
        wrapped = wrapped || (previous == 255 && (*next)[12] == 0);
        previous = (*next)[12];
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(reply()[178], 0x80) << "activity";
}

TEST_F(ArtNetLibraryTest, AnswersAPollAndPollsTheNetwork)
{
    UdpTestSocket peer(kPeerAddress, ArtNet::kUdpPort);
    UdpTestSocket listener("0.0.0.0", ArtNet::kUdpPort);
    start();
    // A complete poll of 14 bytes: the identifier, opcode 0x2000 low byte first, version 14, then
    // flags and priority both 0.
    const Bytes poll = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0x00, 0x0E, 0x00, 0x00};
    ASSERT_TRUE(peer.sendTo(poll, "127.0.0.1", ArtNet::kUdpPort));
    // Takes in the poll waiting at the node's socket; the answer can then be read at the peer that
    // sent it.
    ASSERT_EQ(artnet_read(node, 2), ARTNET_EOK);
    const auto answer = peer.receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->size(), 239u);
    EXPECT_EQ(bytesAt(*answer, 8, 2), (Bytes{0x00, 0x21}));

    // With a null address the poll is broadcast and reaches the wildcard listener. The 0xFF passed
    // here comes out as byte 12 of the packet.
    ASSERT_EQ(artnet_send_poll(node, nullptr, 0xFF), ARTNET_EOK);
    const auto sent = listener.receive();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, (Bytes{'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0x00, 0x0E, 0xFF, 0x00}));
}

// Collects what the handlers are given. The node holds a bare pointer to it, so it must outlive
// the last datagram handled while a handler is registered.
struct Received {
    std::vector<int> ports;
    std::vector<Bytes> data;
    std::vector<std::string> replies;
};

// The handler is told the port but not the data, so it fetches the frame with artnet_read_dmx. The
// bytes are copied so that later frames cannot change what was recorded.
int onDmx(artnet_node node, int port, void* data)
{
    auto* received = static_cast<Received*>(data);
    int length = 0;
    const uint8_t* bytes = artnet_read_dmx(node, port, &length);
    received->ports.push_back(port);
    received->data.emplace_back(bytes, bytes + length);
    return 0;
}

int onReply(artnet_node node, void* packet, void* data)
{
    // The untyped packet pointer is the parsed reply, not the raw datagram.
    auto* reply = static_cast<ArtNet::PollReplyPacket*>(packet);
    EXPECT_GT(artnet_nl_get_length(artnet_get_nl(node)), 0) << "entered before the handler runs";
    static_cast<Received*>(data)->replies.emplace_back(reply->shortName.data());
    return 0;
}

// Builds a DMX packet with sequence and physical port 0. The length goes high byte first: three
// channels give 0, 3 and a packet of 21 bytes.
Bytes artDmx(uint8_t subUni, uint8_t net, const Bytes& data)
{
    Bytes bytes = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0x00, 0x0E, 0, 0, subUni, net,
        uint8_t(data.size() >> 8), uint8_t(data.size())};
    std::copy(data.begin(), data.end(), std::back_inserter(bytes));
    return bytes;
}

TEST_F(ArtNetLibraryTest, DmxArrivesOnlyOnAnEnabledPortOfItsUniverse)
{
    Received received;
    artnet_set_subnet_addr(node, 2);
    artnet_set_dmx_handler(node, onDmx, &received);
    // The subnet fills the high four bits and the port address the low four: 2 and 1 make 0x21.
    const uint8_t ourUniverse = 2 << 4 | kInPortAddress;

    // Each datagram carries different data, so a wrongly accepted one can be told from its bytes.
    // This one matches in subnet, port address and net and is the one the handler should see.
    node->handleDatagram(artDmx(ourUniverse, 0, {1, 2, 3}), loopback());
    // Universe 0x01 has the right port address but subnet 0 instead of 2.
    node->handleDatagram(artDmx(kInPortAddress, 0, {4}), loopback());
    // The right universe byte, but on net 1.
    node->handleDatagram(artDmx(ourUniverse, 1, {5}), loopback());
    artnet_setinputportactive(node, 0, 0);
    node->handleDatagram(artDmx(ourUniverse, 0, {6}), loopback());
    artnet_setinputportactive(node, 0, 1);
    // Removes the handler while the port stays enabled, so the next frame must be stored without
    // being reported.
    artnet_set_dmx_handler(node, nullptr, nullptr);
    node->handleDatagram(artDmx(ourUniverse, 0, {7, 8}), loopback());

    EXPECT_EQ(received.ports, std::vector<int>{0});
    EXPECT_EQ(received.data, std::vector<Bytes>{(Bytes{1, 2, 3})});
    int length = 0;
    const uint8_t* last = artnet_read_dmx(node, 0, &length);
    // The length is 2, so the shorter frame replaced the earlier three bytes as a whole.
    EXPECT_EQ(Bytes(last, last + length), (Bytes{7, 8})) << "taken in without a handler";
}

TEST_F(ArtNetLibraryTest, RepliesFillTheNodeListOneEntryPerAddress)
{
    Received received;
    artnet_set_handler(node, ARTNET_REPLY_HANDLER, onReply, &received);
    // Entries are told apart by the address inside the packet: the sender passed to handleDatagram
    // is the same loopback address each time.
    auto replyFrom = [](std::array<uint8_t, 4> ip, const char* name) {
        ArtNet::PollReplyPacket packet;
        packet.ip = ip;
        ArtNet::setField(packet.shortName, std::string(name));
        return ArtNet::buildPollReply(packet);
    };
    node->handleDatagram(replyFrom({10, 0, 0, 5}, "first"), loopback());
    node->handleDatagram(replyFrom({10, 0, 0, 6}, "second"), loopback());
    node->handleDatagram(replyFrom({10, 0, 0, 5}, "renamed"), loopback());

    // The handler runs for a known node too, not just for a new entry.
    EXPECT_EQ(received.replies, (std::vector<std::string>{"first", "second", "renamed"}));
    artnet_node_list list = artnet_get_nl(node);
    ASSERT_EQ(artnet_nl_get_length(list), 2);
    std::vector<std::string> names;
    // The position of the walk is kept in the list itself: artnet_nl_first resets it and
    // artnet_nl_next moves it on until it returns null. Two walks over one list at the same time
    // would disturb each other.
    for (artnet_node_entry entry = artnet_nl_first(list); entry; entry = artnet_nl_next(list))
        names.emplace_back(entry->shortName.data());
    // A repeated address updates its entry in place, so "renamed" keeps the first position and the
    // length stays 2.
    EXPECT_EQ(names, (std::vector<std::string>{"renamed", "second"}));

    artnet_nl_flush(list);
    EXPECT_EQ(artnet_nl_get_length(list), 0);
    EXPECT_EQ(artnet_nl_first(list), nullptr);
}

// Spreads the low 24 bits of the index over the last three address bytes, so indexes below 2^24
// give distinct nodes. Index 19999, or 0x4E1F, becomes 10.0.78.31.
Bytes spoofedReply(uint32_t index)
{
    ArtNet::PollReplyPacket packet;
    packet.ip = {10, uint8_t(index >> 16), uint8_t(index >> 8), uint8_t(index)};
    ArtNet::setField(packet.shortName, "node " + std::to_string(index));
    return ArtNet::buildPollReply(packet);
}

// Returns the names in list order and resets the list's own walk position.
std::vector<std::string> listedNames(artnet_node_list list)
{
    std::vector<std::string> names;
    for (artnet_node_entry entry = artnet_nl_first(list); entry; entry = artnet_nl_next(list))
        names.emplace_back(entry->shortName.data());
    return names;
}

// Replies carry no proof of who sent them: a flood from made-up addresses keeps the list at
// its bound, the nodes heard from longest ago making room.
TEST_F(ArtNetLibraryTest, SpoofedRepliesKeepTheNodeListAtItsBound)
{
    constexpr uint32_t kSpoofed = 20000;
    for (uint32_t index = 0; index < kSpoofed; ++index) {
        node->handleDatagram(spoofedReply(index), loopback());
        // Node 0 answers again right after node 19990, which makes it newer than that node but
        // older than the last nine.
        if (index == kSpoofed - 10)
            node->handleDatagram(spoofedReply(0), loopback()); // the first node answers again
    }

    artnet_node_list list = artnet_get_nl(node);
    ASSERT_EQ(artnet_nl_get_length(list), int(ArtNetNodeList::kMaxNodes));
    const std::vector<std::string> names = listedNames(list);
    const auto listed = [&](uint32_t index) {
        return std::find(names.begin(), names.end(), "node " + std::to_string(index)) != names.end();
    };
    EXPECT_TRUE(listed(0)) << "heard from lately";
    EXPECT_TRUE(listed(kSpoofed - 1));
    // Node 0 takes one of the kMaxNodes places, which leaves kMaxNodes - 1 for the newest indexes.
    // They end at 19999, so the lowest one kept is 20000 - kMaxNodes + 1.
    EXPECT_TRUE(listed(kSpoofed - ArtNetNodeList::kMaxNodes + 1)) << "the oldest still kept";
    EXPECT_FALSE(listed(kSpoofed - ArtNetNodeList::kMaxNodes)) << "the newest that made room";
    // Node 1 did not answer again, so unlike node 0 it has no place left.
    EXPECT_FALSE(listed(1));
}

TEST_F(ArtNetLibraryTest, ANodeThatStopsAnsweringPollsLeavesTheList)
{
    start();
    artnet_node_list list = artnet_get_nl(node);
    node->handleDatagram(spoofedReply(1), loopback());
    // The upper bound is included on purpose. Node 1 answers once before the first poll and must
    // still be listed after kUnansweredPollsBeforeGone polls; the one additional poll sent in the
    // last round removes it. Node 2 answers ahead of each poll and stays.
    for (uint64_t poll = 0; poll <= ArtNetNodeList::kUnansweredPollsBeforeGone; ++poll) {
        node->handleDatagram(spoofedReply(2), loopback());
        EXPECT_EQ(listedNames(list), (std::vector<std::string>{"node 1", "node 2"})) << "after " << poll << " polls";
        ASSERT_EQ(artnet_send_poll(node, nullptr, 0xFF), ARTNET_EOK);
    }
    EXPECT_EQ(listedNames(list), (std::vector<std::string>{"node 2"}))
        << "node 1 answered none of the last " << ArtNetNodeList::kUnansweredPollsBeforeGone << " polls";
    // As many polls as removed node 1, but sent to a single address. Node 2 answers none of them,
    // so it would be gone if they counted.
    for (uint64_t poll = 0; poll <= ArtNetNodeList::kUnansweredPollsBeforeGone; ++poll)
        ASSERT_EQ(artnet_send_poll(node, "127.0.0.2", 0xFF), ARTNET_EOK);
    EXPECT_EQ(listedNames(list), (std::vector<std::string>{"node 2"})) << "a poll to one node ages no one";
}

TEST_F(ArtNetLibraryTest, StartFailsWhileAnotherProgramHoldsThePort)
{
    // No address reuse is set on this socket, so no other socket can share the port while it is
    // open.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Zeroed, so the address is the wildcard one and the port is taken on all local IPv4
    // addresses, whichever the node binds to.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(ArtNet::kUdpPort);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);

    EXPECT_EQ(artnet_start(node), ARTNET_ENET);
    // A failed start must leave no descriptor behind.
    EXPECT_EQ(artnet_get_sd(node), -1);
    ::close(holder);
    // The same node starts once the port is free, so a failed start does not use it up.
    EXPECT_EQ(artnet_start(node), ARTNET_EOK);
    EXPECT_GE(artnet_get_sd(node), 0);
}
} // namespace
