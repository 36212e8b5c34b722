/*
 * Runs the paging functions through a table of start and expected channels, mostly at the ends of
 * the range.
 */
#include "prefs/InputChannelPaging.h"

#include <gtest/gtest.h>

namespace {
using P = InputChannelPaging;

// A page is 30 channels, clamped to 1 and 511: 511 goes back to 481, and 500 forward to 511, not
// 530. Only nextChannel reaches 512.
TEST(InputChannelPagingTest, PagesAndStepsStayInRange)
{
    const struct {
        int (*move)(int);
        int from;
        int to;
    } cases[] = {
        {P::pageBackward, 1, 1},
        {P::pageBackward, 30, 1},
        {P::pageBackward, 511, 481},
        {P::pageBackward, 31, 1},
        {P::pageForward, 1, 31},
        {P::pageForward, 481, 511},
        {P::pageForward, 500, 511},
        {P::pageForward, 511, 511},
        {P::stepBackward, 1, 1},
        {P::stepBackward, 2, 1},
        {P::stepForward, 510, 511},
        {P::stepForward, 511, 511},
        {P::nextChannel, 512, 512},
        {P::nextChannel, 511, 512},
        {P::previousChannel, 1, 1},
        {P::previousChannel, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.move(c.from), c.to) << c.from;
}
} // namespace
