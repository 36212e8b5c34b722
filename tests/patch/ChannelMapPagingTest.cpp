#include "patch/ChannelBoxGridGeometry.h"
#include "patch/ChannelMapPaging.h"
#include "show/QTXOstrellaOutTrack.h"

#include <gtest/gtest.h>

using Step = ChannelMapPaging::Step;

TEST(ChannelMapPaging, PagesAndWipesStayInsideTheUniverseAndMoveTheTracksStart)
{
    const struct {
        int start;
        Step step;
        int expected;
    } cases[] = {
        {481, Step::Forward, 511}, {482, Step::Forward, 511}, {511, Step::Forward, 511}, {1, Step::Forward, 31},
        {45, Step::Backward, 15}, {31, Step::Backward, 1}, {30, Step::Backward, 1},
        {511, Step::WipeRight, 511}, {510, Step::WipeRight, 511}, {1, Step::WipeLeft, 1}, {2, Step::WipeLeft, 1},
    };
    for (const auto& c : cases) {
        QTXOstrellaOutTrack track;
        track.setStartChannel(c.start);
        EXPECT_EQ(ChannelMapPaging::step(track, c.step), c.expected) << c.start;
        EXPECT_EQ(track.startChannel(), c.expected);
    }
}

TEST(ChannelMapPaging, FieldsTakeOneTo512InThreeDigits)
{
    const struct {
        QString text;
        bool accepted;
        QString kept;
    } cases[] = {
        {"0", false, "0"}, {"513", false, "513"}, {"", false, ""}, {"1234", false, "123"},
        {"512", true, "512"}, {"1", true, "1"}, {"abc", false, "abc"}, {"-1", false, "-1"},
    };
    for (const auto& c : cases) {
        const auto check = ChannelMapPaging::checkField(c.text);
        EXPECT_EQ(check.accepted, c.accepted) << c.text.toStdString();
        EXPECT_EQ(check.text, c.kept);
    }
}

TEST(ChannelBoxGridGeometry, ShowsThirtyChannelsFromTheStartAndFindsThemUnderPoints)
{
    ChannelBoxGridGeometry grid{481};
    EXPECT_TRUE(grid.isDrawn(481));
    EXPECT_TRUE(grid.isDrawn(510));
    EXPECT_FALSE(grid.isDrawn(511));
    grid.startChannel = 511;
    EXPECT_TRUE(grid.isDrawn(512));
    EXPECT_FALSE(grid.isDrawn(513));
    EXPECT_EQ(grid.boxForChannel(512), QRect(50, 0, 50, 52));
    EXPECT_EQ(grid.channelAt(QPointF(120, 60)), 511 + 6 + 2);
    EXPECT_EQ(ChannelBoxGridGeometry{1}.boxForChannel(7), QRect(0, 52, 50, 52));
    EXPECT_EQ(ChannelBoxGridGeometry{1}.channelAt(QPointF(299, 259)), 30);
}
