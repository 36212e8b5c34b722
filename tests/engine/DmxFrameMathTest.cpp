/*
 * Pins down the rounding and the limits of the frame arithmetic with small tables of worked
 * values. The functions are called directly, without engine, clock or threads. Rounding differs by
 * purpose: channel levels round halves to even, step counts round them away from zero.
 */
#include "engine/DmxFrameMath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
TEST(DmxFrameMathTest, MasterLevelRoundsHalvesToEven)
{
    struct Case {
        uint8_t byte;
        float level;
        uint8_t expected;
    };
    // The exact halves are the telling cases: 127.5 gives 128, 1.5 gives 2, 0.5 gives 0 and 2.5
    // gives 2.
    for (const Case& c : {Case{255, 0.5f, 128}, Case{3, 0.5f, 2}, Case{1, 0.5f, 0}, Case{5, 0.5f, 2},
             Case{200, 0.0f, 0}, Case{255, 0.999f, 255}}) {
        DmxFrame frame{};
        frame[7] = c.byte;
        DmxFrameMath::adjustForMasterOutputLevel(frame, c.level);
        EXPECT_EQ(frame[7], c.expected) << int(c.byte) << " at " << c.level;
    }
}

TEST(DmxFrameMathTest, ChannelCountRule)
{
    struct Case {
        int inUse;
        bool fullUniverse;
        bool masterEnabled;
        int expected;
    };
    // An odd count goes up to the next even one, 37 to 38, and the result stays within 0 and 512.
    // Asking for the full universe or turning the master off gives 512 whatever is in use.
    for (const Case& c : {Case{37, false, true, 38}, Case{510, false, true, 510}, Case{511, false, true, 512},
             Case{509, false, true, 510}, Case{0, false, true, 0}, Case{24, false, true, 24},
             Case{513, false, true, 512}, Case{600, false, true, 512}, Case{-3, false, true, 0},
             Case{37, true, true, 512}, Case{37, false, false, 512}}) {
        EXPECT_EQ(DmxFrameMath::channelCountToSend(c.inUse, c.fullUniverse, c.masterEnabled), c.expected)
            << c.inUse << " full " << c.fullUniverse << " enabled " << c.masterEnabled;
    }
}

TEST(DmxFrameMathTest, CrossfadeStepCountRoundsHalvesAwayFromZero)
{
    struct Case {
        float seconds;
        float fps;
        int expected;
    };
    // 0.35 s at 30 is 10.5 steps and becomes 11. Zero steps result from a time too short for half
    // a step, from a negative time and from NaN.
    for (const Case& c : {Case{2.0f, 30.0f, 60}, Case{0.35f, 30.0f, 11}, Case{10.0f, 44.0f, 440}, Case{0.01f, 30.0f, 0},
             Case{-1.0f, 30.0f, 0}, Case{NAN, 30.0f, 0}}) {
        EXPECT_EQ(DmxFrameMath::crossfadeStepCount(c.seconds, c.fps), c.expected) << c.seconds << " s at " << c.fps;
    }
}

TEST(DmxFrameMathTest, FourStepsFromBlackToFullRoundHalvesToEven)
{
    DmxFrame black{};
    DmxFrame full;
    full.fill(255);
    std::vector<int> steps;
    for (int step = 1; step <= 4; ++step) {
        DmxFrame mixed{}, cache{};
        // The exact levels are 63.75, 127.5, 191.25 and 255. Both output frames must receive the
        // same mix.
        DmxFrameMath::mix(black, full, DmxFrameMath::crossfadeFraction(step, 4), mixed, cache);
        EXPECT_EQ(mixed, cache);
        steps.push_back(mixed[0]);
    }
    EXPECT_EQ(steps, (std::vector<int>{64, 128, 191, 255}));
}
} // namespace
