/*
 * Runs the sACN sender against a real multicast socket and checks both the datagrams that arrive
 * and the state the sender reports. Where packets are read, the receiving socket is opened before
 * the output starts, because a multicast packet sent earlier would be lost. The senders of a test
 * share the fixture's password store, from which the expected identifier is read as well. The
 * first test additionally hands its captures to tshark for a second opinion on the same bytes.
 */
#include "net/sACNMasterController.h"

#include "MulticastTestSocket.h"
#include "TestHome.h"
#include "TsharkSacnReader.h"
#include "net/E131Packet.h"
#include "net/sACNSourceIdentifier.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/security/PasswordStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

// These run inside a network namespace of their own: the sender multicasts through its
// loopback and the test's own socket receives.
namespace {

constexpr const char* kInterface = "lo";
constexpr const char* kUniverse1Group = "239.255.0.1";

// Consecutive values that wrap after 255, so a shifted or swapped slot shows up; seed 255 gives
// 255, 0, 1 and so on.
sACNMasterController::Frame patternFrame(uint8_t seed)
{
    sACNMasterController::Frame frame;
    std::iota(frame.begin(), frame.end(), seed);
    return frame;
}

// Everything after the header is slot data: a 638-byte packet leaves 512 values.
std::vector<uint8_t> slotsOf(const std::vector<uint8_t>& packet)
{
    return {packet.begin() + E131::kHeaderSize, packet.end()};
}

bool isTerminated(const std::vector<uint8_t>& packet)
{
    return E131::optionTerminated(packet);
}

class sACNMasterControllerTest : public ::testing::Test {
protected:
    // Reads the store at the time of the call, so a test must ask after the sender has had its
    // chance to save an identifier.
    CID storedIdentifier() const
    {
        return cid_from_text(
            store.password(sACNSourceIdentifier::kService, sACNSourceIdentifier::kAccount).value_or("").toStdString());
    }

    PasswordStore store{PasswordStore::Backend::File};
};

} // namespace

TEST_F(sACNMasterControllerTest, FirstPacketCarriesTheFrameOnTheUniverseGroupWithTheFallbacks)
{
    struct Case {
        int universeSetting;
        int prioritySetting;
        const char* group;
        uint16_t universe;
        uint8_t priority;
    };
    // The last two octets of the group are the high and low byte of the universe: 258 is 1 * 256 +
    // 2, hence 239.255.1.2. Settings outside 1 to 63999 are expected to become universe 1, and
    // priorities outside 1 to 200 to become 100. 70000 does not fit 16 bits and would turn into
    // 4464 if it were narrowed before the range check.
    const Case cases[] = {
        {1, 100, "239.255.0.1", 1, 100},
        {258, 1, "239.255.1.2", 258, 1},
        {256, 200, "239.255.1.0", 256, 200},
        {63999, 150, "239.255.249.255", 63999, 150},
        {0, 0, "239.255.0.1", 1, 100},
        {-4, 201, "239.255.0.1", 1, 100},
        {64000, -1, "239.255.0.1", 1, 100}, // reserved universes fall back too
        {70000, 100, "239.255.0.1", 1, 100},
    };
    std::vector<std::vector<uint8_t>> captured;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.universeSetting);
        MulticastTestSocket receiver = MulticastTestSocket::receiver(c.group, 5568);
        sACNMasterController sender(c.universeSetting, c.prioritySetting, kInterface, store);
        // The seed is the low byte of the universe, for example 2 for 258 and 255 for 63999; the
        // tshark part below rebuilds the same frame from it.
        const auto frame = patternFrame(uint8_t(c.universe));
        sender.startOutputWithUniverse1(frame);
        EXPECT_TRUE(sender.isConnected());

        const auto packet = receiver.receive();
        ASSERT_TRUE(packet);
        ASSERT_EQ(packet->size(), 638u);
        // Kept for tshark in the order of the cases, since the comparison after the loop pairs
        // them by index.
        captured.push_back(*packet);
        const auto parsed = E131::parsePacket(*packet);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->universe, c.universe);
        EXPECT_EQ(parsed->priority, c.priority);
        EXPECT_EQ(parsed->sequence, 0);
        EXPECT_EQ(parsed->sourceName, "Ostrella iPad 1");
        EXPECT_EQ(parsed->cid, storedIdentifier());
        EXPECT_EQ(slotsOf(*packet), std::vector<uint8_t>(frame.begin(), frame.end()));
        // Several cases use the same group, so this sender has to be finished before the next case
        // waits for a packet with sequence 0.
        sender.stopDestroy();
        EXPECT_FALSE(sender.isConnected());
    }

    // Placed after the loop so that the checks with our own parser run even where tshark is
    // absent.
    if (!TsharkSacnReader::available())
        GTEST_SKIP() << "tshark is not installed: the capture was read by our own parser only";
    const auto dissected = TsharkSacnReader::read(captured, TestHome::path());
    ASSERT_TRUE(dissected);
    // Must be an ASSERT, as the loop below indexes the result by case number.
    ASSERT_EQ(dissected->size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.universeSetting);
        const auto frame = patternFrame(uint8_t(c.universe));
        EXPECT_EQ((*dissected)[i].universe, std::to_string(c.universe));
        EXPECT_EQ((*dissected)[i].priority, std::to_string(c.priority));
        EXPECT_EQ((*dissected)[i].sequence, "0");
        EXPECT_EQ((*dissected)[i].sourceName, "Ostrella iPad 1");
        EXPECT_EQ((*dissected)[i].slotValues, std::vector<uint8_t>(frame.begin(), frame.end()));
    }
}

TEST_F(sACNMasterControllerTest, SameIdentifierInEveryPacketOfEverySender)
{
    MulticastTestSocket receiver = MulticastTestSocket::receiver(kUniverse1Group, 5568);
    std::vector<CID> seen;
    // Each sender is destroyed at the end of its pass; the store is the object that both of them
    // are given.
    for (int run = 0; run < 2; ++run) {
        sACNMasterController sender(1, 100, kInterface, store);
        sender.startOutput();
        seen.push_back(E131::parsePacket(receiver.receive().value())->cid);
    }
    EXPECT_EQ(seen[0], seen[1]);
    // Two unset identifiers would also be equal, so the comparison above is not enough.
    EXPECT_NE(seen[0], CID{});
}

TEST_F(sACNMasterControllerTest, StopSendsThreeStreamTerminatedPacketsAndThenNothing)
{
    MulticastTestSocket receiver = MulticastTestSocket::receiver(kUniverse1Group, 5568);
    sACNMasterController sender(1, 100, kInterface, store);
    sender.setFPS(200); // stopped: only stored
    EXPECT_FALSE(sender.isOutputEnabled());
    sender.startOutput();
    // Two packets are taken off first, which proves that the output is running before it is
    // stopped.
    ASSERT_TRUE(receiver.receive());
    ASSERT_TRUE(receiver.receive());
    sender.stopOutput();
    const uint8_t after[] = {9};
    sender.updateOutputData(after, 1, 1); // stored, not sent

    // Ordinary packets sent before the stop may still be queued, so at least three are required
    // here rather than exactly three.
    auto packets = receiver.receiveUntilQuiet(300);
    ASSERT_GE(packets.size(), 3u);
    const auto firstTerminated = std::ranges::find_if(packets, isTerminated);
    // The first terminated packet must be third from the end and everything after it terminated
    // too, which rules out a data packet between or behind them.
    EXPECT_EQ(packets.end() - firstTerminated, 3);
    EXPECT_TRUE(std::all_of(firstTerminated, packets.end(), isTerminated));
    // The start value comes from the first queued packet because earlier ones were already
    // consumed. As a uint8_t it wraps from 255 to 0 along with the sequence byte.
    uint8_t expected = uint8_t(packets[0][E131::kSequenceOffset]);
    for (const auto& packet : packets) // one sequence, the terminated packets included
        EXPECT_EQ(packet[E131::kSequenceOffset], expected++);
    EXPECT_EQ(sender.buffer(1).value()[0], 9);
    EXPECT_TRUE(sender.isConnected());
}

TEST_F(sACNMasterControllerTest, RateChangeWhileRunningRestartsFromZeroSlotsAndSequenceZero)
{
    MulticastTestSocket receiver = MulticastTestSocket::receiver(kUniverse1Group, 5568);
    sACNMasterController sender(1, 100, kInterface, store);
    EXPECT_EQ(sender.frameRate(), 30u);
    sender.startOutputWithUniverse1(patternFrame(1));
    ASSERT_TRUE(receiver.receive());
    sender.setFPS(100);
    EXPECT_EQ(sender.frameRate(), 100u);
    EXPECT_TRUE(sender.isOutputEnabled());

    std::vector<uint8_t> packet;
    // Skips data packets of the old rate that are still queued and ends on the first terminated
    // packet. The two assertions that follow consume the other two, so the next packet must belong
    // to the new stream.
    do
        packet = receiver.receive().value();
    while (!isTerminated(packet));
    ASSERT_TRUE(isTerminated(receiver.receive().value()));
    ASSERT_TRUE(isTerminated(receiver.receive().value()));
    const auto restarted = receiver.receive().value();
    EXPECT_FALSE(isTerminated(restarted));
    EXPECT_EQ(restarted[E131::kSequenceOffset], 0);
    // The pattern handed over at the first start must not survive the restart.
    EXPECT_EQ(slotsOf(restarted), std::vector<uint8_t>(512, 0));

    sender.setFPS(0); // no rate to pace at: ignored
    EXPECT_EQ(sender.frameRate(), 100u);
}

TEST_F(sACNMasterControllerTest, HandedOverFramesReachTheSlotsAndTheWire)
{
    MulticastTestSocket receiver = MulticastTestSocket::receiver(kUniverse1Group, 5568);
    sACNMasterController sender(1, 100, kInterface, store);
    // Longer than a frame, so that the call with a count of 600 below has that much memory behind
    // it.
    const std::vector<uint8_t> ones(600, 0xFF);
    sender.updateOutputData(ones.data(), 1, 512); // nothing to write into before a start
    EXPECT_FALSE(sender.buffer(1));

    sender.startOutput();
    sender.updateOutputData(ones.data(), 1, 24);
    // A short update fills only the leading slots; the other 488 keep the zeros of the start.
    std::vector<uint8_t> expected(512, 0);
    std::fill_n(expected.begin(), 24, 0xFF);
    const auto handedOver = sender.buffer(1).value();
    EXPECT_EQ(std::vector<uint8_t>(handedOver.begin(), handedOver.end()), expected);
    EXPECT_FALSE(sender.buffer(0));
    EXPECT_FALSE(sender.buffer(2));

    sender.updateOutputData(ones.data(), 7, 600); // any port; at most 512 slots
    // Neither call may change anything. Had the last one copied data, slots 24 and up would be
    // zero and the comparison with allOn would fail.
    sender.updateOutputData(nullptr, 1, 512);
    sender.updateOutputData(expected.data(), 1, -1);
    sACNMasterController::Frame allOn;
    allOn.fill(0xFF);
    EXPECT_EQ(sender.buffer(1).value(), allOn);
    bool seen = false;
    // Packets with the earlier contents can be queued ahead of the full frame, so up to ten are
    // examined.
    for (int i = 0; i < 10 && !seen; ++i)
        seen = slotsOf(receiver.receive().value()) == std::vector<uint8_t>(512, 0xFF);
    EXPECT_TRUE(seen);
    EXPECT_EQ(sender.sendErrorCount(), 0u);
}

TEST_F(sACNMasterControllerTest, SenderWithoutAUsableInterfaceIsNotConnectedAndSendsNothing)
{
    MulticastTestSocket receiver = MulticastTestSocket::receiver(kUniverse1Group, 5568);
    sACNMasterController sender(1, 100, "nosuchif0", store);
    EXPECT_TRUE(sender.isConnected()); // until a start has tried the socket
    sender.startOutputWithUniverse1(patternFrame(3));
    EXPECT_FALSE(sender.isConnected());
    EXPECT_FALSE(sender.isOutputEnabled());
    EXPECT_EQ(sender.buffer(1).value(), patternFrame(3)); // frames are still kept
    EXPECT_FALSE(receiver.receive(200));
    // A rate change restarts only a running output; here it must not bring one up.
    sender.setFPS(44);
    EXPECT_FALSE(sender.isOutputEnabled());
}

TEST_F(sACNMasterControllerTest, ARefusedOutputThreadLeavesTheOutputOffUntilTheNextStart)
{
    sACNMasterController sender(1, 100, "lo", store);
    {
        // The refusal lasts until the end of this block, so the start inside it fails and the one
        // after it can succeed.
        const ThreadStart::RefusalForTesting refusal;
        sender.startOutputWithUniverse1(patternFrame(3));
        EXPECT_FALSE(sender.isOutputEnabled());
        // Stopping an output that never got its thread must return and leave the sender usable.
        sender.stopOutput();
    }
    sender.startOutputWithUniverse1(patternFrame(3));
    EXPECT_TRUE(sender.isOutputEnabled());
}
