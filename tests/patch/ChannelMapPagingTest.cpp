/*
 * Checks the arithmetic behind the channel map page without building the page: paging and wiping a
 * track's start channel, checking the number fields, placing boxes in the 30 channel grid, and
 * telling a shake from a run of acceleration samples.
 */
#include "patch/ChannelMapPaging.h"

#include "patch/ShakeDetector.h"
#include "patch/grid/ChannelBoxGridGeometry.h"
#include "show/QTXOstrellaOutTrack.h"

#include <gtest/gtest.h>
#include <vector>

using Step = ChannelMapPaging::Step;

TEST(ChannelMapPaging, PagesAndWipesStayInsideTheUniverseAndMoveTheTracksStart)
{
    // Pages move by 30 and wipes by 1, and both are held between 1 and 511. So 482 forward gives
    // 511 and not 512, and 30 backward gives 1 and not 0.
    const struct {
        int start;
        Step step;
        int expected;
    } cases[] = {
        {481, Step::Forward, 511},
        {482, Step::Forward, 511},
        {511, Step::Forward, 511},
        {1, Step::Forward, 31},
        {45, Step::Backward, 15},
        {31, Step::Backward, 1},
        {30, Step::Backward, 1},
        {511, Step::WipeRight, 511},
        {510, Step::WipeRight, 511},
        {1, Step::WipeLeft, 1},
        {2, Step::WipeLeft, 1},
    };
    for (const auto& c : cases) {
        QTXOstrellaOutTrack track;
        track.setStartChannel(c.start);
        // step() both returns the new start and stores it in the track.
        EXPECT_EQ(ChannelMapPaging::step(track, c.step), c.expected) << c.start;
        EXPECT_EQ(track.startChannel(), c.expected);
    }
}

TEST(ChannelMapPaging, FieldsTakeOneTo512InThreeDigits)
{
    // The text kept is the first three characters, whatever they are: "abc" is refused but not
    // emptied. Too long a text is refused even when what is left, such as "123", would pass by
    // itself.
    const struct {
        QString text;
        bool accepted;
        QString kept;
    } cases[] = {
        {"0", false, "0"},
        {"513", false, "513"},
        {"", false, ""},
        {"1234", false, "123"},
        {"512", true, "512"},
        {"1", true, "1"},
        {"abc", false, "abc"},
        {"-1", false, "-1"},
    };
    for (const auto& c : cases) {
        const auto check = ChannelMapPaging::checkField(c.text);
        EXPECT_EQ(check.accepted, c.accepted) << c.text.toStdString();
        EXPECT_EQ(check.text, c.kept);
    }
}

TEST(ChannelBoxGridGeometry, ShowsThirtyChannelsFromTheStartAndFindsThemUnderPoints)
{
    // Six columns of 50 by 52 boxes in five rows make the 30 channels, here 481 to 510.
    ChannelBoxGridGeometry grid{481};
    EXPECT_TRUE(grid.isDrawn(481));
    EXPECT_TRUE(grid.isDrawn(510));
    EXPECT_FALSE(grid.isDrawn(511));
    grid.startChannel = 511;
    EXPECT_TRUE(grid.isDrawn(512));
    EXPECT_FALSE(grid.isDrawn(513));
    EXPECT_EQ(grid.boxForChannel(512), QRect(50, 0, 50, 52));
    // x 120 is column 2 and y 60 is row 1. The result, 519, lies past the universe: channelAt()
    // does not stop at 512, so its caller must check the range.
    EXPECT_EQ(grid.channelAt(QPointF(120, 60)), 511 + 6 + 2);
    EXPECT_EQ(ChannelBoxGridGeometry{1}.boxForChannel(7), QRect(0, 52, 50, 52));
    // The last pixel of the 300 by 260 grid is column 5, row 4: 1 + 4 * 6 + 5 = 30.
    EXPECT_EQ(ChannelBoxGridGeometry{1}.channelAt(QPointF(299, 259)), 30);
}

TEST(ShakeDetector, StrongJoltsAddUpAndQuietSamplesWearThemDown)
{
    using A = ShakeDetector::Acceleration;
    const A rest{0, 0, 0};
    const A jolt{1, 1, 0};
    const A between{0.5, 0.5, 0};
    const A oneAxis{0, 0, 1};
    // Each sample is compared with the one before, so a repeated jolt is a quiet sample. A strong
    // change adds 10 and a quiet one takes 1 away, not below 0. Strong, quiet, strong gives 10 - 1
    // + 10 = 19, which is a shake and resets the count; with two quiet samples it gives 18, which
    // is not.
    const struct {
        const char* name;
        std::vector<A> samples;
        bool shakes;
        int count;
    } cases[] = {
        {"strong, strong", {rest, jolt, rest}, true, 0},
        {"strong, quiet, strong", {rest, jolt, jolt, rest}, true, 0},
        {"strong, quiet, quiet, strong", {rest, jolt, jolt, jolt, rest}, false, 18},
        {"a sample between the thresholds leaves the count", {rest, jolt, between}, false, 10},
        {"one axis alone is no jolt", {rest, oneAxis, rest}, false, 0},
        {"the first sample only starts", {jolt}, false, 0},
    };
    for (const auto& c : cases) {
        ShakeDetector detector;
        bool shook = false;
        // The result of the last sample is the one kept, so a case that expects a shake must end
        // on the sample that completes it.
        for (const A& sample : c.samples)
            shook = detector.sample(sample);
        EXPECT_EQ(shook, c.shakes) << c.name;
        EXPECT_EQ(detector.shakeCount(), c.count) << c.name;
    }
}
