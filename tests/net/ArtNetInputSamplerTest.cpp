/*
 * Plays packet streams against the input sampler on a made-up clock and checks how often it takes
 * a universe and what it copies. takesOf asks isDue before takeIn for each packet and counts the
 * takes, which a table of rates then bounds. The other test calls takeIn directly to look at the
 * buffer it fills.
 */
#include "net/ArtNetInputSampler.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Feeds a stream of universes at `packetsPerSecond` for `seconds` and counts the takes.
int takesOf(double packetsPerSecond, int seconds, bool changing, bool powerSaving)
{
    // The wrap comes 0x1000 = 4096 ms after the start, so a ten-second run needs takes on both
    // sides of it.
    const uint32_t start = 0xFFFFF000u; // the millisecond counter wraps on the way
    ArtNetInputSampler sampler(start);
    std::array<uint8_t, 512> buffer{};
    std::vector<uint8_t> received(512, 7);
    int takes = 0;
    const int packets = static_cast<int>(packetsPerSecond * seconds);
    for (int packet = 1; packet <= packets; ++packet) {
        // Worked out from the packet number so that rounding down does not add up: at 44 pps
        // packet 1 comes at 22 ms and packet 44 at exactly 1000 ms.
        const uint32_t now = start + static_cast<uint32_t>(packet * 1000.0 / packetsPerSecond);
        if (changing)
            received[0] = static_cast<uint8_t>(packet);
        if (sampler.isDue(now) && sampler.takeIn(now, received, buffer, powerSaving))
            ++takes;
    }
    return takes;
}

TEST(ArtNetInputSamplerTest, TakesInputAtMostTwelveTimesASecond)
{
    struct Case {
        const char* name;
        double packetsPerSecond;
        bool changing;
        bool powerSaving;
        int minimum;
        int maximum;
    };
    const Case cases[] = {
        {"changing at 44 pps", 44, true, true, 10 * 10, 12 * 10},
        {"changing at 200 pps", 200, true, true, 11 * 10, 12 * 10},
        {"constant, power saving: every 500 ms", 44, false, true, 2 * 10 - 1, 2 * 10},
        {"constant, no power saving", 44, false, false, 10 * 10, 12 * 10},
        {"changing at 5 pps: every packet", 5, true, true, 5 * 10, 5 * 10},
    };
    for (const Case& c : cases) {
        const int takes = takesOf(c.packetsPerSecond, 10, c.changing, c.powerSaving);
        EXPECT_GE(takes, c.minimum) << c.name;
        EXPECT_LE(takes, c.maximum) << c.name;
    }
}

TEST(ArtNetInputSamplerTest, AShortUniverseOverwritesOnlyItsOwnChannels)
{
    ArtNetInputSampler sampler(0);
    std::array<uint8_t, 512> buffer;
    // A non-zero fill tells an untouched channel from one that was cleared.
    buffer.fill(9);
    const std::vector<uint8_t> received = {1, 2, 3};
    ASSERT_TRUE(sampler.takeIn(100, received, buffer, true));
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_EQ(buffer[3], 9);
    EXPECT_EQ(sampler.lastReadTime(), 100u);
}
} // namespace
