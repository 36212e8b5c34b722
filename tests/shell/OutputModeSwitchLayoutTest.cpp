/*
 * Checks that the switch is centred at two segments wide, keeping its y and height: (1024 - 140) /
 * 2 = 442 in landscape, (768 - 120) / 2 = 324 in portrait.
 */
#include "shell/OutputModeSwitchLayout.h"

#include <gtest/gtest.h>

namespace {
TEST(OutputModeSwitchLayoutTest, CentredWithNarrowerSegmentsInPortrait)
{
    const QRect current(0, 7, 140, 30);
    EXPECT_EQ(OutputModeSwitchLayout::frameFor(false, 1024, current), QRect(442, 7, 140, 30));
    EXPECT_EQ(OutputModeSwitchLayout::frameFor(true, 768, current), QRect(324, 7, 120, 30));
    EXPECT_EQ(OutputModeSwitchLayout::segmentWidth(true), 60);
    EXPECT_EQ(OutputModeSwitchLayout::segmentWidth(false), 70);
}
} // namespace
