/*
 * Checks tap tempo on a clock moved by hand: each tap's interval joins the series' mean, and the
 * tempo is 60 divided by that mean, rounded. The tests also cover what ends a series and what
 * outlives it.
 */
#include "audio/TapTempo.h"

#include "LogCapture.h"
#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The expectations hold right after the tap; the tempo is 0 until a first interval exists.
struct Tap {
    double secondsSinceLast;
    int expectedTap;
    int expectedBPM;
};

void playSeries(const char* name, const std::vector<Tap>& taps)
{
    ManualClock clock;
    TapTempo tempo(clock);
    for (std::size_t index = 0; index < taps.size(); ++index) {
        clock.advance(secondsToDuration(taps[index].secondsSinceLast));
        EXPECT_TRUE(tempo.tap());
        EXPECT_EQ(tempo.currentTap(), taps[index].expectedTap) << name << " tap " << index + 1;
        EXPECT_EQ(tempo.averageBPM(), taps[index].expectedBPM) << name << " tap " << index + 1;
    }
}

TEST(TapTempo, AveragesTheIntervalsOfASeries)
{
    playSeries("half seconds", {{1, 1, 0}, {0.5, 2, 120}, {0.5, 3, 120}, {0.5, 4, 120}});
    // (3 × 0.5 + 0.7) / 4 = 0.55, and 60 / 0.55 = 109.09.
    playSeries("mean 0.55 s", {{1, 1, 0}, {0.5, 2, 120}, {0.5, 3, 120}, {0.5, 4, 120}, {0.7, 5, 109}});
    playSeries("0.6 s", {{1, 1, 0}, {0.6, 2, 100}, {0.6, 3, 100}});
    playSeries("to the nearest beat", {{1, 1, 0}, {0.7, 2, 86}, {0.2, 3, 133}});
    playSeries("one tap", {{1, 1, 0}});
}

TEST(TapTempo, APauseOrAFullSeriesStartsANewSeriesKeepingTheTempo)
{
    playSeries("pause of 4 s", {{1, 1, 0}, {0.5, 2, 120}, {4.0, 1, 120}, {1.0, 2, 60}});
    // At 4.0 s the count restarts and the old tempo stays; 3.9 s still joins the mean: (0.5 + 3.9)
    // / 2 = 2.2, and 60 / 2.2 = 27.27.
    playSeries("pause just short of 4 s", {{1, 1, 0}, {0.5, 2, 120}, {3.9, 3, 27}});
    std::vector<Tap> nine{{1, 1, 0}};
    for (int tap = 2; tap <= 8; ++tap)
        nine.push_back({0.5, tap, 120});
    // Eight taps fill a series, so the ninth counts as 1 and its own interval is not used.
    nine.push_back({0.25, 1, 120});
    nine.push_back({0.25, 2, 240});
    playSeries("ninth tap", nine);
}

TEST(TapTempo, IgnoresATapWithoutAnIntervalAndLogsEachTap)
{
    LogCapture log;
    ManualClock clock;
    TapTempo tempo(clock);
    EXPECT_TRUE(tempo.tap());
    EXPECT_TRUE(log.contains(QStringLiteral("Tap 1 , Average BPM = 0,  AvgTimePeriod = 0.000000")));
    // The clock has not moved, so the interval is 0: the tap is refused and the count stays.
    EXPECT_FALSE(tempo.tap()) << "no time has passed";
    EXPECT_EQ(tempo.currentTap(), 1);
    clock.advance(secondsToDuration(0.5));
    EXPECT_TRUE(tempo.tap());
    EXPECT_EQ(tempo.averageBPM(), 120);
    EXPECT_TRUE(log.contains(QStringLiteral("Tap 2 , Average BPM = 120,  AvgTimePeriod = 0.500000")));

    // Resetting clears the count but keeps the tempo.
    tempo.reset();
    EXPECT_EQ(tempo.currentTap(), 0);
    EXPECT_EQ(tempo.averageBPM(), 120);
}

} // namespace
