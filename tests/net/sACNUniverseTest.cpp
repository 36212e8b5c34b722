/*
 * Checks the packet a sACNUniverse prepares: pack() lays it out afresh for a universe, and each
 * stampNextPacket() then gives it the next sequence number.
 */
#include "net/sACNUniverse.h"

#include <gtest/gtest.h>
#include <vector>

TEST(sACNUniverseTest, SequenceStartsAtZeroAndSkipsZeroAfterTheWrap)
{
    sACNUniverse universe;
    universe.pack(CID{}, "x", 100, 1);
    std::vector<int> sequence;
    // 258 packets run 0 to 255 and then 1, 2: after the wrap the 0 is skipped.
    for (int i = 0; i < 258; ++i)
        sequence.push_back(universe.stampNextPacket()[E131::kSequenceOffset]);
    EXPECT_EQ(sequence[0], 0);
    EXPECT_EQ(sequence[1], 1);
    EXPECT_EQ(sequence[255], 255); // the 256th packet
    EXPECT_EQ(sequence[256], 1); // the 257th
    EXPECT_EQ(sequence[257], 2);

    universe.pack(CID{}, "x", 100, 1); // a restart begins at 0 again
    EXPECT_EQ(universe.stampNextPacket()[E131::kSequenceOffset], 0);
}

TEST(sACNUniverseTest, PackingZeroesTheSlotsAndSetsTheDestination)
{
    sACNUniverse universe;
    universe.pack(CID{}, "x", 100, 1);
    universe.dmxSlots()[0] = 255;
    universe.setStreamTerminated(true);
    // Packing again must undo the slot and the terminated flag set above. Universe 258 is 0x0102,
    // which becomes the low two bytes of the multicast address 239.255.1.2.
    universe.pack(CID{}, "x", 100, 258);
    const auto packet = universe.stampNextPacket();
    // 126 bytes of headers and start code plus 512 slots.
    EXPECT_EQ(packet.size(), 638u);
    EXPECT_EQ(universe.dmxSlots()[0], 0);
    EXPECT_FALSE(E131::optionTerminated(packet));
    EXPECT_EQ(universe.destination().ipv4(), 0xEFFF0102u);
    EXPECT_EQ(universe.destination().port(), 5568);
}
