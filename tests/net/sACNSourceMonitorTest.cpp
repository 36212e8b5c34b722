/*
 * Feeds hand-built E1.31 packets with explicit arrival times to an sACNSourceMonitor and checks
 * which of them it takes and what it then remembers about their source. Time is just the number
 * passed to receivePacket() and checkSourceExpiration(), so waits and losses are tested without
 * sleeping. bytes() turns the few fields a test cares about into a full datagram, and tests that
 * need a source past its wait start from monitorWithSettledSource().
 */
#include "net/sACNSourceMonitor.h"

#include <gtest/gtest.h>
#include <vector>

using namespace E131;

namespace {

// The defaults describe a levels packet from source 1 on universe 1, so a test names just what
// differs. Designated initializers must follow the declaration order, so moving a field here
// breaks the callers that name several.
struct Packet {
    uint8_t source = 1;
    uint16_t universe = 1;
    uint8_t sequence = 0;
    uint8_t startCode = kStartCodeLevels;
    uint8_t options = 0;
    uint8_t firstSlot = 0;
};

std::vector<uint8_t> bytes(const Packet& p)
{
    std::vector<uint8_t> packet(kFullPacketSize, 0);
    CID::Bytes cid{};
    // The source number becomes the last CID byte, so packets with different source values count
    // as different senders. The reuse test reads this same byte back.
    cid[15] = p.source;
    packDataPacket(packet, CID(cid), "Source", 100, 0, p.options, p.startCode, p.universe, kUniverseSlots);
    setPacketSequence(packet, p.sequence);
    // This is the first slot after the header, the value that firstLevels()[0] gives back once the
    // packet is used.
    packet[kHeaderSize] = p.firstSlot;
    return packet;
}

// One more than the wait, so a source first heard at time 0 is past it.
constexpr uint32_t kAfterPriorityWait = sACNSource::kPerChannelPriorityWait + 1;

// A monitor whose source 1 on universe 1 is past its wait, its last sequence number taken
// being `lastSequence`; the time is then kAfterPriorityWait.
sACNSourceMonitor monitorWithSettledSource(uint8_t lastSequence)
{
    sACNSourceMonitor monitor;
    // The subtraction is done in int and cast back to a byte: for lastSequence 0 it gives 255, so
    // the two packets are still consecutive across the wrap.
    monitor.receivePacket(bytes({.sequence = uint8_t(lastSequence - 1)}), 0);
    EXPECT_TRUE(monitor.receivePacket(bytes({.sequence = lastSequence}), kAfterPriorityWait));
    return monitor;
}

} // namespace

TEST(sACNSourceMonitorTest, NewSourceIsUsedOnceItsWaitForPerChannelPriorityRunsOut)
{
    sACNSourceMonitor monitor;
    EXPECT_FALSE(monitor.receivePacket(bytes({.sequence = 0}), 0)); // first packet: the wait begins
    EXPECT_FALSE(monitor.receivePacket(bytes({.sequence = 1}), 1000));
    EXPECT_TRUE(monitor.receivePacket(bytes({.sequence = 2, .firstSlot = 42}), kAfterPriorityWait));
    EXPECT_EQ(monitor.firstLevels()[0], 42);
    EXPECT_TRUE(monitor.receivePacket(bytes({.sequence = 3, .firstSlot = 7}), kAfterPriorityWait + 30));
    // Sequences 2 and 3 count; the two packets refused during the wait do not.
    EXPECT_EQ(monitor.usedPacketCount(1, kStartCodeLevels), 2u);
    EXPECT_EQ(monitor.firstLevels()[0], 7);
    ASSERT_EQ(monitor.sources(1).size(), 1u);
    // Together these two flags show how the wait ended: it ran out, and no per-channel priority
    // had come.
    EXPECT_TRUE(monitor.sources(1)[0].waited_for_dd);
    EXPECT_FALSE(monitor.sources(1)[0].doing_per_channel);
}

TEST(sACNSourceMonitorTest, PerChannelPriorityEndsTheWaitAtOnce)
{
    sACNSourceMonitor monitor;
    monitor.receivePacket(bytes({.sequence = 0}), 0);
    // Time 10 is well inside the wait, so it is the start code that gets this packet taken, and
    // the levels packet after it too.
    EXPECT_TRUE(monitor.receivePacket(bytes({.sequence = 1, .startCode = kStartCodePerChannelPriority}), 10));
    EXPECT_TRUE(monitor.receivePacket(bytes({.sequence = 2, .firstSlot = 42}), 20));
    EXPECT_TRUE(monitor.sources(1)[0].doing_per_channel);
    EXPECT_EQ(monitor.usedPacketCount(1, kStartCodePerChannelPriority), 1u);
    EXPECT_EQ(monitor.usedPacketCount(1, kStartCodeLevels), 1u);
    EXPECT_EQ(monitor.firstLevels()[0], 42);

    // The last priority packet came at 10 and the last levels at 20, so per-channel priority has
    // lapsed by now while the source itself is still valid.
    monitor.checkSourceExpiration(1, 20 + sACNSource::kPerChannelPriorityWait + 1);
    EXPECT_FALSE(monitor.sources(1)[0].doing_per_channel);
    EXPECT_TRUE(monitor.sources(1)[0].src_valid);
}

TEST(sACNSourceMonitorTest, PacketsUpTo19BehindTheLastTakenAreDropped)
{
    struct Case {
        uint8_t last;
        uint8_t next;
        bool used;
    };
    // The distance is read as a signed byte. From 10 to 246 it is 236, or -20, which is taken as a
    // restarted sequence; from 10 to 247 it is -19 and from 0 to 237 also -19, both dropped. From
    // 255 to 0 it is +1, and a repeat is 0, which is dropped.
    const Case cases[] = {
        {10, 11, true},
        {10, 246, true}, // 20 behind counts as new
        {10, 247, false},
        {10, 10, false},
        {10, 9, false},
        {255, 0, true},
        {0, 237, false},
    };
    for (const Case& c : cases) {
        // Each case needs its own monitor, since a packet taken in one case would become the last
        // sequence number for the next.
        sACNSourceMonitor monitor = monitorWithSettledSource(c.last);
        EXPECT_EQ(monitor.receivePacket(bytes({.sequence = c.next}), kAfterPriorityWait + 1), c.used)
            << int(c.last) << " then " << int(c.next);
    }
}

TEST(sACNSourceMonitorTest, OnlyUniversesOneToThreeAreWatched)
{
    sACNSourceMonitor monitor;
    EXPECT_FALSE(monitor.receivePacket(bytes({.universe = 4}), 0));
    EXPECT_FALSE(monitor.receivePacket(bytes({.universe = 0}), 0));
    monitor.receivePacket(bytes({.universe = 3, .options = kOptionPreview}), 0);
    EXPECT_TRUE(monitor.receivePacket(bytes({.universe = 3, .sequence = 1}), kAfterPriorityWait));
    EXPECT_EQ(monitor.usedPacketCount(3, kStartCodeLevels), 1u);
    EXPECT_FALSE(monitor.isPreview(3)); // the last packet's flag
    // Asking for a universe that is not watched gives zero.
    EXPECT_EQ(monitor.usedPacketCount(4, kStartCodeLevels), 0u);
}

TEST(sACNSourceMonitorTest, StreamTerminatedPacketIsNotUsedAndStopsLevelData)
{
    sACNSourceMonitor monitor = monitorWithSettledSource(5);
    // Sequence 6 correctly follows 5, so the refusal comes from the terminated option and not from
    // the order.
    EXPECT_FALSE(monitor.receivePacket(bytes({.sequence = 6, .options = kOptionStreamTerminated}), kAfterPriorityWait));
    EXPECT_FALSE(monitor.sources(1)[0].doing_dmx);
    EXPECT_FALSE(monitor.sources(1)[0].waited_for_dd);
    // The one packet counted is the helper's own, with sequence 5.
    EXPECT_EQ(monitor.usedPacketCount(1, kStartCodeLevels), 1u);
}

TEST(sACNSourceMonitorTest, SilentSourceIsLostAndItsEntryReused)
{
    sACNSourceMonitor monitor = monitorWithSettledSource(5);
    // Silence of exactly the timeout still keeps the source; one more loses it.
    monitor.checkSourceExpiration(1, kAfterPriorityWait + sACNSource::kSourceLossTimeout);
    EXPECT_TRUE(monitor.sources(1)[0].src_valid);
    monitor.checkSourceExpiration(1, kAfterPriorityWait + sACNSource::kSourceLossTimeout + 1);
    EXPECT_FALSE(monitor.sources(1)[0].src_valid);

    EXPECT_FALSE(monitor.receivePacket(bytes({.source = 2}), 10000)); // a new source, waiting
    // The list did not grow: source 2 took over the entry of the lost source 1. Source 3 then
    // finds that entry in use and gets a second one.
    ASSERT_EQ(monitor.sources(1).size(), 1u);
    EXPECT_EQ(monitor.sources(1)[0].src_cid.bytes()[15], 2);
    EXPECT_FALSE(monitor.receivePacket(bytes({.source = 3}), 10000));
    EXPECT_EQ(monitor.sources(1).size(), 2u);
}
