/*
 * Pins the conversions between stored track values and what the mixer shows: levels on 0 to 255
 * against percent, X/Y percent against raw, and the fader's bounds for normal and inverted ranges.
 */
#include "mixer/TrackValueDisplay.h"

#include <gtest/gtest.h>

using namespace TrackValueDisplay;

TEST(TrackValueDisplayTest, ConversionsRoundHalvesToEven)
{
    const struct {
        float from;
        int percent;
    } levels[] = {{1, 0}, {2, 1}, {3, 1}, {64, 25}, {127, 50}, {128, 50}, {254, 100}, {255, 100}};
    for (const auto& c : levels)
        EXPECT_EQ(levelToPercent(c.from), c.percent) << c.from;

    // Exact halves decide several of these: 10 % is 25.5 and gives 26, while 30 % is 76.5 and
    // gives 76.
    const struct {
        float percent;
        int level;
    } percents[] = {{1, 3}, {10, 26}, {30, 76}, {50, 128}, {70, 178}, {90, 230}, {99, 252}, {100, 255}};
    for (const auto& c : percents)
        EXPECT_EQ(percentToLevel(c.percent), c.level) << c.percent;

    // Percentages outside 0 to 100 end at the nearest bound: 130 gives 255 and -10 gives 0.
    const struct {
        float percent;
        int raw;
    } axes[] = {{25, 64}, {50, 128}, {75, 191}, {0, 0}, {130, 255}, {-10, 0}};
    for (const auto& c : axes)
        EXPECT_EQ(xyPercentToRaw(c.percent), c.raw) << c.percent;
    EXPECT_FLOAT_EQ(xyRawToPercent(51), 20.0f);
}

TEST(TrackValueDisplayTest, TextsInBothModes)
{
    // Raw level text cuts the fraction off, whereas a raw axis is rounded: 75.9 % is 193.5 and
    // shows 194.
    EXPECT_EQ(levelText(127.6f, true), "127");
    EXPECT_EQ(levelText(127.6f, false), "50");
    EXPECT_EQ(xyText(50, 75.9f, true), "128 / 194");
    EXPECT_EQ(xyText(50, 75.9f, false), "50 / 75");
    EXPECT_EQ(axisText(25, true), "64");
}

TEST(TrackValueDisplayTest, FaderSettingShowsInvertedRangesNegated)
{
    // Negating both bounds keeps the minimum below the maximum: 200 to 50 becomes -200 to -50, and
    // trackValueFromFader drops the sign again.
    const struct {
        float low, high, value;
        FaderSetting expected;
    } cases[] = {
        {0, 255, 100, {0, 255, 100}},
        {0, 255, 300, {0, 255, 255}}, // above the high bound: at the top
        {200, 50, 120, {-200, -50, -120}},
        {200, 50, 20, {-200, -50, -50}}, // past the high end of an inverted range: at the top
        {100, 0, 30, {-100, 0, -30}},
    };
    for (const auto& c : cases) {
        const FaderSetting setting = faderSetting(c.low, c.high, c.value);
        EXPECT_EQ(setting.minimum, c.expected.minimum) << c.low << ".." << c.high;
        EXPECT_EQ(setting.maximum, c.expected.maximum) << c.low << ".." << c.high;
        EXPECT_EQ(setting.value, c.expected.value) << c.low << ".." << c.high << " at " << c.value;
    }
    EXPECT_EQ(trackValueFromFader(-120.0f), 120.0f);
    EXPECT_EQ(trackValueFromFader(64.5f), 64.5f);
}
