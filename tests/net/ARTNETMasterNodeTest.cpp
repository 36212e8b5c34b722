/*
 * Tests the console's Art-Net node from both ends: what leaves its socket, and what it makes of
 * replies and settings. The fixture resets the user defaults before a node is made, because the
 * node reads them at creation; later changes reach it through a setter or a posted notification.
 * Output is checked by reading packets at a peer socket, where a wait without a packet stands for
 * silence. Replies are either sent over the network or fed straight to the protocol node, and the
 * resulting lists come back through notifications. Tests that depend on elapsed time use a manual
 * clock.
 */
#include "net/ARTNETMasterNode.h"

#include "ArtNetTestPeer.h"
#include "LogCapture.h"
#include "artnet/ArtNetNode.h"
#include "engine/OutputSenders.h"
#include "net/NetNotifications.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/foundation/UserDefaults.h"
#include "show/ArtNetNodeEntry.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

// The node runs on loopback in a network namespace of its own; peers are test sockets.
namespace {
using Bytes = std::vector<uint8_t>;
namespace Key = SettingsKey;

// A socket bound here takes packets for any local address as well as broadcasts, while one bound
// to the peer address below stands for a single unicast target.
const std::string kAnyAddress = "0.0.0.0";
const std::string kPeerAddress = "127.0.0.2";

class ARTNETMasterNodeTest : public ::testing::Test {
protected:
    // Output and input start on different port addresses, 0 and 1. The 0x5A fill lets a test tell
    // the frame given at creation from one handed over later. One test calls this again for each
    // of its cases to start from clean settings.
    void SetUp() override
    {
        UserDefaults::resetStandardForTesting();
        settings().setBool(Key::NodeOutputEnabled, true);
        settings().setBool(Key::NodeInputEnabled, true);
        settings().setBool(Key::PowerSavingEnabled, true);
        settings().setInteger(Key::ArtNetPortAddress, 0);
        settings().setInteger(Key::ArtNetInPortAddress, 1);
        initialFrame.fill(0x5A);
    }

    static UserDefaults& settings() { return UserDefaults::standard(); }
    // The steady clock lets the threads run in real time; a test that must decide when a round
    // comes passes a ManualClock, which has to outlive the node.
    std::unique_ptr<ARTNETMasterNode> makeNode(Clock& clock = Clock::steady())
    {
        return std::make_unique<ARTNETMasterNode>(
            "Ostrella", "Ostrella Console", "2.0.0.1", initialFrame.data(), clock);
    }
    // Stores the entry archived, the form the node reads back. A node that already exists takes no
    // notice until ArtNetOutputModeDidChange is posted, so a test stores first and posts
    // afterwards.
    static void storeTarget(const std::shared_ptr<ArtNetNodeEntry>& entry)
    {
        settings().setObject(Key::ArtNetOutputNode, KeyedArchiver::archivedData(entry));
    }

    std::array<uint8_t, 512> initialFrame;
};

TEST_F(ARTNETMasterNodeTest, PowerSavingSendsOnlyNewFramesAndAKeepAlive)
{
    // Calls the send decision directly, without a node, a thread or a socket. A round lasts
    // 33,333,333 ns, so 45 rounds fall just short of 1.5 s and the keep-alive comes with the 46th.
    // Within 180 rounds that makes sends at 46, 92 and 138, hence 3. A frame every 10 rounds gives
    // 18 sends, and the quiet time never gets long enough for a keep-alive between them.
    struct Case {
        const char* name;
        bool powerSaving;
        int frameEveryRounds; // 0: no new frames
        int expectedSends;
    };
    // Six seconds of rounds at 30 a second.
    const Case cases[] = {
        {"power saving off", false, 0, 180},
        {"power saving, idle: a keep-alive in the first round 1.5 s on", true, 0, 3},
        {"power saving, a frame every 10 rounds", true, 10, 18},
    };
    for (const Case& c : cases) {
        Clock::TimePoint lastWrite{};
        int sends = 0;
        for (int round = 1; round <= 180; ++round) {
            const Clock::TimePoint now = Clock::TimePoint{} + round * std::chrono::nanoseconds(1'000'000'000 / 30);
            const bool updated = c.frameEveryRounds && round % c.frameEveryRounds == 0;
            if (ARTNETMasterNode::roundSends(c.powerSaving, updated, lastWrite, now)) {
                ++sends;
                // Moves only on a send, so the quiet time is counted from the last packet and not
                // from the last round.
                lastWrite = now;
            }
        }
        EXPECT_EQ(sends, c.expectedSends) << c.name;
    }
}

TEST_F(ARTNETMasterNodeTest, FramesOfTheSendStepReachAnIndependentReceiver)
{
    UdpTestSocket peer(kAnyAddress, ArtNet::kUdpPort);
    std::shared_ptr<ARTNETMasterNode> node = makeNode();
    ASSERT_TRUE(node->isConnected());
    OutputSenders senders;
    senders.setArtNetNode(node);
    const Bytes first = nextArtDmx(peer).value_or(Bytes());
    // An ArtDmx packet is an 18-byte header followed by the channels, so a full frame of 512 makes
    // 530 bytes and channel data starts at offset 18.
    ASSERT_EQ(first.size(), 530u) << "the frame given at creation";
    EXPECT_EQ(Bytes(first.begin() + 18, first.end()), Bytes(initialFrame.begin(), initialFrame.end()));

    DmxFrame frame;
    frame.fill(0xAB);
    // Hands over 100 channels only; the other 412 must keep what the node's buffer already held.
    senders.send(frame, 100);
    std::optional<Bytes> next;
    // The node may repeat the first frame before it takes the new one, so packets are skipped
    // until one starts with 0xAB.
    while ((next = nextArtDmx(peer)) && (*next)[18] != 0xAB) {}
    ASSERT_TRUE(next);
    ASSERT_EQ(next->size(), 530u) << "all 512 channels, whatever the count handed over";
    EXPECT_EQ(Bytes(next->begin() + 18, next->begin() + 118), Bytes(100, 0xAB));
    EXPECT_EQ(Bytes(next->begin() + 118, next->end()), Bytes(412, 0x5A));
    // The senders must report the frame as it went out, with the 0x5A channels filled in, and not
    // the frame they were given.
    DmxFrame lastSent;
    ASSERT_TRUE(senders.lastSentFrame(lastSent));
    EXPECT_EQ(Bytes(lastSent.begin(), lastSent.end()), Bytes(next->begin() + 18, next->end()));

    node->stopDestroy();
    EXPECT_FALSE(node->isConnected());
    senders.send(frame, 512);
    // Reads away packets that were already on the way when the node stopped, so that the next
    // check sees only later ones.
    while (nextArtDmx(peer, 100)) {}
    EXPECT_FALSE(nextArtDmx(peer, 300)) << "nothing once stopped";
}

TEST_F(ARTNETMasterNodeTest, OutputSwitchedOffHoldsFramesUntilItIsOn)
{
    settings().setBool(Key::NodeOutputEnabled, false);
    UdpTestSocket peer(kAnyAddress, ArtNet::kUdpPort);
    auto node = makeNode();
    const Bytes frame(512, 0x33);
    // The frame is taken into the buffer while nothing is being sent, so the first packet after
    // switching on carries 0x33 and not the frame given at creation.
    node->updateOutputData(frame.data(), ARTNETMasterNode::kOutputBufferIndex, 512);
    EXPECT_FALSE(nextArtDmx(peer, 300));

    node->setPortEnabled(true, ARTNETMasterNode::PortDirection::Output);
    const auto sent = nextArtDmx(peer);
    ASSERT_TRUE(sent);
    EXPECT_EQ(Bytes(sent->begin() + 18, sent->end()), frame);
    node->setPortEnabled(false, ARTNETMasterNode::PortDirection::Output);
    // A round may have been under way at the switch, so its packets are read away before silence
    // is expected.
    while (nextArtDmx(peer, 100)) {}
    EXPECT_FALSE(nextArtDmx(peer, 300)) << "nothing after the output is off";
}

TEST_F(ARTNETMasterNodeTest, UnicastGoesOnlyToTheStoredTarget)
{
    settings().setBool(Key::ArtNetOutputMode, true);
    UdpTestSocket target(kPeerAddress, ArtNet::kUdpPort);
    {
        // The block ends this node before the next one is made, so the two do not use the Art-Net
        // port at the same time.
        auto node = makeNode();
        EXPECT_EQ(node->unicastAddress(), QString()) << "no target stored";
        EXPECT_FALSE(nextArtDmx(target, 300));
    }
    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->setIp(QString::fromStdString(kPeerAddress));
    storeTarget(entry);
    auto node = makeNode();
    EXPECT_EQ(node->unicastAddress(), QString::fromStdString(kPeerAddress));
    const auto sent = nextArtDmx(target);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size(), 530u);
}

// With power saving only new frames go out; a target chosen meanwhile must not wait for the
// keep-alive to get the frame on stage.
TEST_F(ARTNETMasterNodeTest, ANewUnicastTargetGetsTheFrameAtOnce)
{
    constexpr int kQuietMs = 200;
    // The keep-alive is due 1.5 s after the last send. The quiet wait and this one add up to about
    // 800 ms, so a packet within that time can only come from the change of target.
    constexpr int kWellBeforeKeepAliveMs = 600;
    settings().setBool(Key::ArtNetOutputMode, false);
    UdpTestSocket target(kPeerAddress, ArtNet::kUdpPort);
    auto node = makeNode();
    // Waits until the frame given at creation has gone out and the node is idle, so that a later
    // packet is not a left-over.
    while (nextArtDmx(target, kQuietMs)) {}

    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->setIp(QString::fromStdString(kPeerAddress));
    storeTarget(entry);
    settings().setBool(Key::ArtNetOutputMode, true);
    // The node reads the mode and the stored target again on this notification, which is why both
    // are set before it is posted.
    NotificationCenter::defaultCenter().post(NotificationName::ArtNetOutputModeDidChange);

    const auto sent = nextArtDmx(target, kWellBeforeKeepAliveMs);
    ASSERT_TRUE(sent) << "nothing for the new target before the keep-alive";
    EXPECT_EQ(Bytes(sent->begin() + 18, sent->end()), Bytes(initialFrame.begin(), initialFrame.end()));
}

TEST_F(ARTNETMasterNodeTest, AnUnusableUnicastTargetSendsNothingAndIsNamedOnce)
{
    // Archives an entry whose address is set only if one is given, so a readable entry without an
    // address can be told from data that cannot be read.
    auto entryAt = [](std::optional<QString> ip) {
        auto entry = std::make_shared<ArtNetNodeEntry>();
        if (ip)
            entry->setIp(*ip);
        return KeyedArchiver::archivedData(entry);
    };
    struct Case {
        QVariant stored;
        QString named;
    };
    const Case cases[] = {
        {QByteArray("bplist00 but nothing after"), "the stored target cannot be read"},
        {entryAt(QStringLiteral("300.1.2.3")), "\"300.1.2.3\" is no IPv4 address"},
        {entryAt(QStringLiteral("stage-left")), "\"stage-left\" is no IPv4 address"},
        {entryAt(std::nullopt), "the stored target has no address"},
        {QVariant(), "no target is stored"},
        {QVariant(7), "no target is stored"},
    };
    settings().setBool(Key::ArtNetOutputMode, true);
    // Listening on all addresses also shows a node that falls back to broadcast when its target is
    // unusable.
    UdpTestSocket everyone(kAnyAddress, ArtNet::kUdpPort);
    for (const Case& c : cases) {
        const std::string name = c.named.toStdString();
        while (nextArtDmx(everyone, 100)) {} // what the node before sent
        settings().setObject(Key::ArtNetOutputNode, c.stored);
        // Made before the node, so it catches what is logged during creation, and it is still
        // there when the node ends.
        LogCapture log;
        auto node = makeNode();
        EXPECT_EQ(node->unusableTarget(), c.named);
        // A new frame would be sent at once even under power saving, so the silence below is due
        // to the target alone.
        node->updateOutputData(initialFrame.data(), ARTNETMasterNode::kOutputBufferIndex, 512);
        EXPECT_FALSE(nextArtDmx(everyone, 300)) << name << ": nothing goes out";
        // Several rounds pass during the wait above, so a count of 1 shows that the message is
        // tied to the target and not repeated by each round.
        EXPECT_EQ(log.lines().filter(QStringLiteral("unicast target unusable: ") + c.named).size(), 1) << name;
    }

    // A usable target chosen later ends it and is told to the owner.
    auto node = makeNode();
    int handlerCalls = 0;
    // The last case left an unusable target stored, so this node starts without one. The handler
    // is set after creation and therefore counts only the change that follows.
    node->setUnusableTargetHandler([&] { ++handlerCalls; });
    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->setIp(QString::fromStdString(kPeerAddress));
    storeTarget(entry);
    // The observers run inside the post, so the results can be checked directly after it.
    NotificationCenter::defaultCenter().post(NotificationName::ArtNetOutputModeDidChange);
    EXPECT_EQ(node->unusableTarget(), QString());
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(node->unicastAddress(), QString::fromStdString(kPeerAddress));
}

TEST_F(ARTNETMasterNodeTest, LongNameCarriesAShortNameOtherThanTheDefault)
{
    auto node = makeNode();
    // The long name is a zero-terminated field at offset 44 of an ArtPollReply, so the string ends
    // at its first zero byte.
    auto longNameSent = [&] {
        const Bytes reply = node->node()->nextPollReply();
        return std::string(reinterpret_cast<const char*>(&reply[44]));
    };
    EXPECT_EQ(longNameSent(), "Ostrella Console");
    // The short name given at creation adds nothing to the long name; only another one is appended
    // in brackets. The addition exists in the reply alone, and longName() keeps returning the
    // plain name.
    node->setShortName("Stage Left");
    node->setLongName("Ostrella Console");
    EXPECT_EQ(longNameSent(), "Ostrella Console (Stage Left)");
    EXPECT_EQ(node->longName(), QStringLiteral("Ostrella Console"));
}

TEST_F(ARTNETMasterNodeTest, NodeWhoseSocketCannotBeBoundIsNotConnected)
{
    // Takes the Art-Net port on every address without SO_REUSEADDR. On Linux both sockets must set
    // that option to share a port, so the node's bind fails whatever it asks for.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(ArtNet::kUdpPort);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    auto node = makeNode();
    EXPECT_FALSE(node->isConnected());
    node.reset();
    ::close(holder);
}

// A picked target takes the console's output to its first DMX output port and its input to
// the last DMX input port on another universe; the console's own entry changes nothing.
TEST_F(ARTNETMasterNodeTest, OutputModeChangeTakesTheTargetsPorts)
{
    // Tells a subnet that was never written from a stored subnet 0.
    constexpr int kUnset = -1;
    struct Case {
        const char* name;
        bool console;
        int portType;
        int outputUniverse;
        int inputUniverse;
        int subnet;
        int inPortBefore;
        int expectedOutPort;
        int expectedInPort;
        bool inputTaken;
        int expectedSubnet;
    };
    // In a port type, bit 0x80 marks a DMX output and 0x40 a DMX input, so 0xC0 is both. The first
    // case sends to universe 3 and must not listen on it as well, so the input stays on 1. In the
    // second the output takes universe 0, where the input was, and the input moves to 1. The
    // input-only port leaves the output at 0 and switches the input on at 6.
    const Case cases[] = {
        {"both ways on universe 3: input skipped", false, 0xC0, 3, 3, 0, 1, 3, 1, false, 0},
        {"output universe 0 over input 0: input moves to 1", false, 0x80, 0, 5, 0, 0, 0, 1, false, 0},
        {"input-only port", false, 0x40, 2, 6, 0, 1, 0, 6, true, 0},
        {"a node on subnet 2", false, 0x80, 4, 0, 2, 1, 4, 1, false, 2},
        {"the console itself", true, 0xC0, 3, 6, 2, 1, 0, 1, false, kUnset},
    };
    for (const Case& c : cases) {
        SetUp();
        // Input starts switched off, so finding it on afterwards shows that the target's input
        // port was taken.
        settings().setBool(Key::NodeInputEnabled, false);
        settings().setInteger(Key::ArtNetInPortAddress, c.inPortBefore);
        auto node = makeNode();
        settings().setBool(Key::ArtNetOutputMode, true);
        char own[INET_ADDRSTRLEN] = {};
        // The address is asked of the node itself, since the last case depends on an entry that
        // matches it exactly.
        const in_addr ownAddress = node->node()->address();
        inet_ntop(AF_INET, &ownAddress, own, sizeof own);
        const QString ip = c.console ? QString::fromLatin1(own) : QStringLiteral("127.0.0.9");
        auto entry = std::make_shared<ArtNetNodeEntry>();
        entry->setIp(ip);
        // One port, to match the single number in each of the lists below.
        entry->setNumPorts(1);
        entry->setSubnet(c.subnet);
        entry->setPortTypes(std::make_shared<ArtNetNodeEntry::Numbers>(ArtNetNodeEntry::Numbers{c.portType}));
        entry->setOutputUniverses(
            std::make_shared<ArtNetNodeEntry::Numbers>(ArtNetNodeEntry::Numbers{c.outputUniverse}));
        entry->setInputUniverses(std::make_shared<ArtNetNodeEntry::Numbers>(ArtNetNodeEntry::Numbers{c.inputUniverse}));
        storeTarget(entry);
        std::vector<QString> posted;
        for (const Topic<NoPayload> topic : {NotificationName::ArtNetSubnetDidChange,
                 NotificationName::MasterNodeOutputEnabledDidChange, NotificationName::MasterNodeInputEnabledDidChange})
            NotificationCenter::defaultCenter().addObserver(
                topic, nullptr, [&](const Notification& n) { posted.push_back(n.name); }, this);

        NotificationCenter::defaultCenter().post(NotificationName::ArtNetOutputModeDidChange);

        NotificationCenter::defaultCenter().removeObserver(this);
        EXPECT_EQ(node->unicastAddress(), ip) << c.name;
        EXPECT_EQ(settings().integerForKey(Key::ArtNetPortAddress), c.expectedOutPort) << c.name;
        EXPECT_EQ(settings().integerForKey(Key::ArtNetInPortAddress), c.expectedInPort) << c.name;
        EXPECT_EQ(settings().boolForKey(Key::NodeInputEnabled), c.inputTaken) << c.name;
        const QVariant subnet = settings().objectForKey(Key::ArtNetSubnet);
        EXPECT_EQ(subnet.isValid() ? subnet.toInt() : kUnset, c.expectedSubnet) << c.name;
        // A foreign target causes three posts in total, even where a value ends up as it was; the
        // console's own entry causes none.
        EXPECT_EQ(posted.size(), c.console ? 0u : 3u) << c.name;
        // Seen from the network, a console that sends DMX is an input, so its output universe is
        // reported in the first input field of the reply, at offset 186.
        const Bytes reply = node->node()->nextPollReply();
        EXPECT_EQ(reply[186], c.expectedOutPort) << c.name << ": the library's output address";
    }
}

// Leaves every field but the address and the short name at its default; a test that needs more
// sets it on the result.
ArtNet::PollReplyPacket replyFrom(std::array<uint8_t, 4> ip, const char* shortName)
{
    ArtNet::PollReplyPacket reply;
    reply.ip = ip;
    ArtNet::setField(reply.shortName, std::string(shortName));
    return reply;
}

// Serves as the sender of replies that are fed in directly. The list goes by the address inside
// the packet, so the sender may differ from it.
in_addr loopback()
{
    in_addr address{};
    address.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

TEST_F(ARTNETMasterNodeTest, NodeListHoldsOnlyTheConsolesSlash16)
{
    auto node = makeNode();
    ArtNet::PollReplyPacket inside = replyFrom({192, 168, 7, 9}, "Dimmer Rack");
    ArtNet::setField(inside.longName, std::string("Dimmer Rack 24 x 2.5 kW"));
    inside.mac = {0x00, 0x50, 0xC2, 0x0A, 0xB1, 0xFF};
    inside.estaManHi = 0x41;
    inside.estaManLo = 0x05;
    inside.numPorts = 2;
    inside.netSwitch = 1;
    inside.subSwitch = 2;
    inside.portTypes = {0xC0, 0x80, 0, 0};
    inside.swIn = {1, 2, 3, 4};
    inside.swOut = {5, 6, 7, 8};
    // This node lies outside 192.168.x.x and must be left out. Handing the datagrams over directly
    // puts them in the list without waiting for the read thread.
    node->node()->handleDatagram(ArtNet::buildPollReply(replyFrom({10, 1, 2, 3}, "Elsewhere")), loopback());
    node->node()->handleDatagram(ArtNet::buildPollReply(inside), loopback());
    artnet_node_list list = artnet_get_nl(node->node());

    // The console's address is passed in, so the result does not depend on the one this machine
    // has. The node's own entry, if its reply is in by now, is on loopback and drops out as well.
    const ArtNetNodeEntryList entries = ARTNETMasterNode::nodeEntries(list, QStringLiteral("192.168.1.20"));

    ASSERT_EQ(entries.size(), 1u);
    const ArtNetNodeEntry& entry = *entries[0];
    EXPECT_EQ(entry.ip(), QStringLiteral("192.168.7.9"));
    EXPECT_EQ(entry.macAddress(), QStringLiteral("00:50:c2:0a:b1:ff"));
    // The two code bytes are written in hexadecimal one after the other, the second without a
    // leading zero: 0x41 and 0x05 give 415.
    EXPECT_EQ(entry.manufacturerCode(), QStringLiteral("415"));
    EXPECT_EQ(entry.shortName(), QStringLiteral("Dimmer Rack"));
    EXPECT_EQ(entry.longName(), QStringLiteral("Dimmer Rack 24 x 2.5 kW"));
    EXPECT_EQ(entry.numPorts(), 2);
    // Net and subnet are joined into one number, with the net in the upper byte: 1 * 256 + 2 is
    // 258.
    EXPECT_EQ(entry.subnet(), 258);
    EXPECT_EQ(*entry.portTypes(), (ArtNetNodeEntry::Numbers{0xC0, 0x80, 0, 0}));
    EXPECT_EQ(*entry.inputUniverses(), (ArtNetNodeEntry::Numbers{1, 2, 3, 4}));
    EXPECT_EQ(*entry.outputUniverses(), (ArtNetNodeEntry::Numbers{5, 6, 7, 8}));
    EXPECT_TRUE(ARTNETMasterNode::nodeEntries(list, std::nullopt).empty()) << "no address of our own";
}

// The node answers its own poll at creation; waits for that reply, then empties the list.
void settleOwnPoll(ARTNETMasterNode& node)
{
    artnet_node_list list = artnet_get_nl(node.node());
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(waitUntil([&] { return artnet_nl_get_length(list) >= 1; }));
    // The reply's hand-over to the main loop follows its entry in the list.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Emptied last, so that a test afterwards finds only the entries it adds itself.
    artnet_nl_flush(list);
}

// Returns the last byte of each address in list order, enough to tell test peers apart. The walk
// keeps its position inside the list, so two walks over one list must not be mixed.
std::vector<int> listedHosts(ARTNETMasterNode& node)
{
    std::vector<int> hosts;
    artnet_node_list list = artnet_get_nl(node.node());
    for (artnet_node_entry entry = artnet_nl_first(list); entry; entry = artnet_nl_next(list))
        hosts.push_back(entry->ip[3]);
    return hosts;
}

// Collects the lists posted as "ArtNetPollDidReply".
class PollListener {
public:
    PollListener()
    {
        // The callback holds this object, so the destructor has to remove it before the object
        // goes away. An entry without a short name is recorded as an empty string, which keeps the
        // number of entries right.
        NotificationCenter::defaultCenter().addObserver(
            NotificationName::ArtNetPollDidReply, nullptr,
            [this](const Notification& n) {
                std::vector<QString> names;
                for (const auto& entry : *n.objectAs<ArtNetNodeEntryList>())
                    names.push_back(entry->shortName().value_or(QString()));
                lists.push_back(names);
            },
            this);
    }
    ~PollListener() { NotificationCenter::defaultCenter().removeObserver(this); }
    std::vector<std::vector<QString>> lists;
};

TEST_F(ARTNETMasterNodeTest, PublishedListIsSortedAndEveryEleventhPollStartsAfresh)
{
    auto node = makeNode();
    settleOwnPoll(*node);
    // Three peers answer in unsorted order and two share a name, so the published list must be
    // sorted and must keep both.
    const auto answer = [&] {
        for (auto [last, name] : {std::pair{21, "b"}, {22, "a"}, {23, "b"}})
            node->node()->handleDatagram(
                ArtNet::buildPollReply(replyFrom({127, 0, 0, uint8_t(last)}, name)), loopback());
    };
    answer();
    PollListener listener;

    // Publishes the list during the call, so the listener has it on the next line without any
    // event processing.
    node->pollResultsArtNet();

    ASSERT_EQ(listener.lists.size(), 1u);
    EXPECT_EQ(listener.lists[0], (std::vector<QString>{"a", "b", "b"}));
    EXPECT_EQ(node->ipAddress(), QStringLiteral("127.0.0.1"));
    // With the poll at creation, these nine bring the count to ten. Each is answered again, so the
    // three peers are still listed before the eleventh poll.
    for (int poll = 2; poll <= 10; ++poll) { // the first went out at creation
        node->pollArtNet();
        answer();
    }
    const std::vector<int> before = listedHosts(*node);
    // Only hosts above 20 count: the node is host 1 and may answer its own polls at any moment.
    EXPECT_EQ(std::count_if(before.begin(), before.end(), [](int host) { return host > 20; }), 3);
    // The eleventh poll empties the list and is not answered here, so none of the peers may be
    // left.
    node->pollArtNet();
    const std::vector<int> after = listedHosts(*node);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](int host) { return host > 20; }), 0);
}

TEST_F(ARTNETMasterNodeTest, AStaleListIsEmptiedOnce)
{
    ManualClock clock;
    settings().setBool(Key::NodeOutputEnabled, false); // an output thread would pace on this clock
    auto node = makeNode(clock);
    PollListener listener;
    clock.advance(std::chrono::seconds(14));
    // At 14 s the limit of 15 s is not reached, so nothing is published.
    node->cleanupNodeList();
    EXPECT_TRUE(listener.lists.empty()) << "a reply, or the creation, less than 15 s ago";

    clock.advance(std::chrono::seconds(1));
    node->cleanupNodeList();
    // The first call at exactly 15 s published an empty list and cleared the date of the last
    // reply; without a date this second call has nothing to do.
    node->cleanupNodeList();
    ASSERT_EQ(listener.lists.size(), 1u);
    EXPECT_TRUE(listener.lists[0].empty());
    EXPECT_FALSE(node->lastPollDate());

    // Counts as a new reply at the present time, which arms the cleanup again: 15 s later a second
    // empty list is posted.
    node->artPollDidReply();
    clock.advance(std::chrono::seconds(15));
    node->cleanupNodeList();
    EXPECT_EQ(listener.lists.size(), 2u);
}

// The read thread looks at the socket once a round of the node's clock: a reply waits for
// the next round, then reaches the main thread.
TEST_F(ARTNETMasterNodeTest, RepliesAreReadOnceARoundAndReachTheMainThread)
{
    ManualClock clock;
    settings().setBool(Key::NodeOutputEnabled, false); // an output thread would pace on this clock as well
    auto node = makeNode(clock);
    // The node's own reply has to be read before the test can begin, and with the clock standing
    // still no round would come to read it.
    clock.setAutoAdvance(true); // rounds follow each other at once until the node's own reply is in
    settleOwnPoll(*node);
    clock.setAutoAdvance(false);
    // The thread must be asleep before the peer sends; otherwise it could still pick the packet up
    // in the round that is ending.
    ASSERT_TRUE(clock.waitForSleepers(1)) << "the read thread waits for its next round";
    UdpTestSocket peer(kPeerAddress, 0);
    ASSERT_TRUE(peer.sendTo(ArtNet::buildPollReply(replyFrom({127, 0, 0, 2}, "peer")), "127.0.0.1", ArtNet::kUdpPort));
    QElapsedTimer waited;
    waited.start();
    // Gives a reply read too early 50 ms of real time to show up while the manual clock stands
    // still.
    while (waited.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(listedHosts(*node).empty()) << "read before the round";

    // Any step past the next deadline starts the round. The large one also gives the reply a date
    // clearly apart from the earlier one.
    clock.advance(std::chrono::seconds(100));
    // Both parts are needed, as the list is filled first and the date follows once the main loop
    // has run. A timeout here is reported by the two checks below.
    waitUntil([&] { return node->lastPollDate() == clock.now() && !listedHosts(*node).empty(); });
    EXPECT_EQ(node->lastPollDate(), clock.now());
    EXPECT_EQ(listedHosts(*node), std::vector<int>{2});
}

TEST_F(ARTNETMasterNodeTest, ARefusedOutputThreadSendsNothingUntilTheOutputStartsAgain)
{
    settings().setBool(Key::NodeOutputEnabled, false);
    UdpTestSocket peer(kAnyAddress, ArtNet::kUdpPort);
    auto node = makeNode();
    const Bytes frame(512, 0x33);
    // Handed over while the output is off, so a frame is waiting in the buffer and the silence
    // below cannot come from a lack of data.
    node->updateOutputData(frame.data(), ARTNETMasterNode::kOutputBufferIndex, 512);
    {
        // New threads are refused for as long as this object lives, so the output is switched on
        // without a thread to send its rounds.
        const ThreadStart::RefusalForTesting refusal;
        node->setPortEnabled(true, ARTNETMasterNode::PortDirection::Output);
        EXPECT_FALSE(nextArtDmx(peer, 300));
        // Switched off again while threads are still refused, so that the next switch is a real
        // change and starts a new thread.
        node->setPortEnabled(false, ARTNETMasterNode::PortDirection::Output);
    }
    node->setPortEnabled(true, ARTNETMasterNode::PortDirection::Output);
    EXPECT_TRUE(nextArtDmx(peer));
}
} // namespace
