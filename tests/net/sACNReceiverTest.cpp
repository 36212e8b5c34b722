/*
 * Sends real multicast packets to a receiver and checks what its source monitor made of them,
 * along with the cases in which the input must refuse to start. Packets are read on another
 * thread, so results are polled with waitUntil() and looked up through withMonitor(). The packet()
 * helper varies only sequence, start code and first slot, which keeps all packets attributed to
 * one source.
 */
#include "net/sACNReceiver.h"

#include "MulticastTestSocket.h"
#include "WaitUntil.h"
#include "net/E131Packet.h"
#include "platform/foundation/ThreadStart.h"

#include <gtest/gtest.h>

using namespace E131;

namespace {

std::vector<uint8_t> packet(uint8_t sequence, uint8_t startCode, uint8_t firstSlot = 0)
{
    std::vector<uint8_t> bytes(kFullPacketSize, 0);
    packDataPacket(
        bytes, cid_from_text("00112233-4455-6677-8899-AABBCCDDEEFF"), "Peer", 100, 0, 0, startCode, 1, kUniverseSlots);
    // Set after packing, because the packet has to be laid out before single bytes in it are
    // replaced.
    setPacketSequence(bytes, sequence);
    bytes[kHeaderSize] = firstSlot;
    return bytes;
}

} // namespace

// Inside the test's own network namespace: the test's socket multicasts, the receiver reads.
TEST(sACNReceiverTest, ReadsLevelDataOfANewSourceOnceItsWaitIsOver)
{
    sACNReceiver receiver("lo");
    ASSERT_TRUE(receiver.startInput());
    MulticastTestSocket peer = MulticastTestSocket::sender();
    // The input is already running here, so none of the three is missed. Their sequence numbers
    // rise by one, and only the last carries 42 in its first slot, which tells it apart from the
    // unused first one.
    peer.sendTo(packet(0, kStartCodeLevels), "239.255.0.1", kPort); // new source: not used
    peer.sendTo(packet(1, kStartCodePerChannelPriority), "239.255.0.1", kPort); // ends the wait
    peer.sendTo(packet(2, kStartCodeLevels, 42), "239.255.0.1", kPort);

    // The levels packet sent last is the one that gets counted, so once the count is 1 the other
    // results can be checked without further waiting.
    EXPECT_TRUE(waitUntil([&] {
        return receiver.withMonitor([](const sACNSourceMonitor& m) { return m.usedPacketCount(1, kStartCodeLevels); })
            == 1;
    }));
    receiver.withMonitor([](const sACNSourceMonitor& m) {
        EXPECT_EQ(m.usedPacketCount(1, kStartCodePerChannelPriority), 1u);
        EXPECT_EQ(m.firstLevels()[0], 42);
        EXPECT_EQ(cid_to_text(m.sources(1).at(0).src_cid), "00112233-4455-6677-8899-AABBCCDDEEFF");
    });
    receiver.stopInput();
    EXPECT_FALSE(receiver.isInputEnabled());
}

TEST(sACNReceiverTest, ReceiverWithoutAUsableInterfaceDoesNotStart)
{
    sACNReceiver receiver("nosuchif0");
    EXPECT_FALSE(receiver.startInput());
    EXPECT_FALSE(receiver.isInputEnabled());
}

TEST(sACNReceiverTest, HoldLastLookAcceptsUpTo65535000Milliseconds)
{
    struct Case {
        int32_t value;
        int32_t result;
        int32_t stored;
    };
    // The limit is 65535 seconds in milliseconds. A value outside the range returns -1 and leaves
    // the initial 1000 in place; a fresh receiver per case keeps the cases independent.
    const Case cases[] = {{65535000, 65535000, 65535000}, {0, 0, 0}, {65535001, -1, 1000}, {-1, -1, 1000}};
    for (const Case& c : cases) {
        sACNReceiver receiver("lo");
        EXPECT_EQ(receiver.setUniversalHoldLastLook(c.value), c.result) << c.value;
        EXPECT_EQ(receiver.universalHoldLastLook(), c.stored) << c.value;
    }
}

TEST(sACNReceiverTest, ARefusedThreadDoesNotStartTheInput)
{
    sACNReceiver receiver("lo");
    {
        const ThreadStart::RefusalForTesting refusal;
        EXPECT_FALSE(receiver.startInput());
        EXPECT_FALSE(receiver.isInputEnabled());
    }
    // The same receiver is started again, so the failed attempt must not have left it half
    // started.
    EXPECT_TRUE(receiver.startInput());
}
