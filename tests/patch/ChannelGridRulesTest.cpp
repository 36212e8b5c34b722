/*
 * Checks the rules behind the channel grid as plain functions and values, without a widget: which
 * type a tap leads to, how a type's box looks on a given track, where boxes lie, and what a track
 * type is called. Most tests walk a table of cases. The layout numbers in the tables are fixture
 * types, the same numbers the caption test turns into words.
 */
#include "patch/ChannelGridGeometry.h"
#include "patch/TrackTypeCaption.h"
#include "patch/grid/ChannelTypeCycle.h"
#include "patch/grid/ChannelTypeLook.h"
#include "show/KVDMXChannel.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using L = KVDMXChannel;
using Look = ChannelTypeLook;

// Taps from "none" until the type comes back to none, or gives up after ten.
std::vector<int> tapCycle(int layout, int colorMode)
{
    std::vector<int> seen;
    int type = L::None;
    // The longest cycle expected is six taps, so ten is enough for a right cycle and still ends
    // the loop if a type never gets back to none.
    for (int tap = 0; tap < 10; ++tap) {
        type = ChannelTypeCycle::next(layout, colorMode, type);
        seen.push_back(type);
        if (type == L::None)
            break;
    }
    return seen;
}

TEST(ChannelTypeCycleTest, EachFixtureTypeStepsThroughItsOwnTypes)
{
    // For layout 2 the colour mode picks the set: 0 steps through red, green and blue, 1 through
    // cyan, magenta and yellow. Layout 5 differs from 4 by a fine channel after each axis. The
    // lists include the closing None, so a cycle that does not close fails the comparison.
    const struct {
        int layout;
        int colorMode;
        std::vector<int> cycle;
    } cases[] = {
        {1, 0, {L::Power, L::ReversePower, L::ConstantValue, L::None}},
        {7, 1, {L::Power, L::ReversePower, L::ConstantValue, L::None}},
        {2, 0, {L::Red, L::Green, L::Blue, L::Alpha, L::ConstantValue, L::None}},
        {2, 1, {L::Cyan, L::Magenta, L::Yellow, L::Alpha, L::ConstantValue, L::None}},
        {4, 1, {L::X, L::Y, L::ConstantValue, L::None}},
        {5, 0, {L::X, L::XFine, L::Y, L::YFine, L::ConstantValue, L::None}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tapCycle(c.layout, c.colorMode), c.cycle) << "layout " << c.layout << " mode " << c.colorMode;
}

TEST(ChannelTypeCycleTest, TypesOutsideTheCycleAndUnknownLayoutsStay)
{
    // A type without a place in the track's cycle comes back as it went in, so a tap leaves it
    // alone rather than replacing it. With an unknown colour mode or fixture type even None has no
    // next step.
    const struct {
        int layout;
        int colorMode;
        int type;
    } cases[] = {
        {1, 0, L::Red}, // a red channel of a custom layout
        {4, 0, L::XFine}, // fine X on an 8-bit XY track
        {4, 0, L::YFine}, {2, 0, L::Cyan}, // CMY channel of an RGB colour changer
        {2, 1, L::Red}, {2, 2, L::None}, // unknown colour mode
        {3, 0, L::None}, // unknown fixture type
        {1, 0, 99}, // unknown channel type
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelTypeCycle::next(c.layout, c.colorMode, c.type), c.type) << c.layout << "/" << c.type;
}

TEST(ChannelTypeLookTest, TypesOfTheTrackAreFullAndOthersDimmed)
{
    // Colours are dimmed when they belong to the other colour mode, as red in mode 1 or yellow in
    // mode 0. In a mode that is neither, blue (mode 5) and magenta (mode 7) are both full. A
    // constant value is full even on the unknown layout 3, while a fine channel needs layout 5.
    const struct {
        int type;
        int layout;
        int colorMode;
        bool full;
    } cases[] = {
        {L::Power, 1, 0, true},
        {L::Power, 7, 0, true},
        {L::Power, 2, 0, false},
        {L::ReversePower, 4, 0, false},
        {L::ConstantValue, 5, 0, true},
        {L::ConstantValue, 3, 0, true},
        {L::Red, 2, 0, true},
        {L::Red, 2, 1, false},
        {L::Blue, 2, 5, true},
        {L::Green, 1, 0, false},
        {L::Alpha, 2, 1, true},
        {L::Cyan, 2, 1, true},
        {L::Yellow, 2, 0, false},
        {L::Magenta, 2, 7, true},
        {L::X, 4, 0, true},
        {L::Y, 5, 0, true},
        {L::X, 1, 0, false},
        {L::XFine, 4, 0, false},
        {L::YFine, 5, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Look::isFullStrength(c.type, c.layout, c.colorMode), c.full)
            << c.type << " on " << c.layout << "/" << c.colorMode;
        EXPECT_DOUBLE_EQ(Look::alphaFor(c.type, c.layout, c.colorMode), c.full ? 1.0 : 0.45);
    }
}

TEST(ChannelTypeLookTest, ImagesAndLetters)
{
    const struct {
        int type;
        const char* image;
        const char* letter;
    } cases[] = {
        {L::Power, "chbox_purp.png", ""},
        {L::ConstantValue, "chbox_coolgrey.png", ""},
        {L::ReversePower, "chbox_orange.png", ""},
        {L::Red, "chbox_red.png", "R"},
        {L::Alpha, "chbox_grey.png", ""},
        {L::XFine, "chbox_pink1b.png", "Xf"},
        {L::YFine, "chbox_pink2b.png", "Yf"},
        {L::Yellow, "chbox_yellow.png", "Y"},
    };
    for (const auto& c : cases) {
        const auto look = Look::forType(c.type);
        // An assertion that stops the test, because the look is dereferenced next.
        ASSERT_TRUE(look) << c.type;
        EXPECT_EQ(look->imageName, c.image);
        EXPECT_EQ(look->letter, c.letter);
    }
    // None and unknown types have no look, so a caller has to check before using the result.
    EXPECT_FALSE(Look::forType(L::None));
    EXPECT_FALSE(Look::forType(42));
}

TEST(ChannelGridGeometryTest, BoxesAndChannelsFollowTheStartAndColumns)
{
    // The default grid starts at channel 1 with 12 columns of 60 pixel boxes. Channel 24 is index
    // 23, so column 11 and row 1, at 660, 60.
    ChannelGridGeometry grid;
    EXPECT_EQ(grid.boxForChannel(1), QRect(0, 0, 60, 60));
    EXPECT_EQ(grid.boxForChannel(12), QRect(660, 0, 60, 60));
    EXPECT_EQ(grid.boxForChannel(13), QRect(0, 60, 60, 60));
    EXPECT_EQ(grid.boxForChannel(24), QRect(660, 60, 60, 60));
    // x 61 is column 1 and y 125 is row 2: 1 + 2 * 12 + 1 = 26.
    EXPECT_EQ(grid.channelAt(QPointF(61, 125)), 26);
    // The last row's first box is drawn too, below the view's 9 rows.
    EXPECT_TRUE(grid.isDrawn(109));
    EXPECT_FALSE(grid.isDrawn(110));

    // From 505 just eight channels are left, and 512 sits in column 7 at x 420. Here drawing stops
    // at the end of the universe, long before the rows run out.
    grid.startChannel = 505;
    EXPECT_EQ(grid.boxForChannel(505), QRect(0, 0, 60, 60));
    EXPECT_EQ(grid.boxForChannel(512), QRect(420, 0, 60, 60));
    EXPECT_EQ(grid.channelAt(QPointF(10, 10)), 505);
    EXPECT_TRUE(grid.isDrawn(512));
    EXPECT_FALSE(grid.isDrawn(513));

    // Portrait has 8 columns, so channel 9 opens the second row. Its rows hold 104 channels, and
    // again one box more is drawn.
    grid = ChannelGridGeometry{1, ChannelGridGeometry::kPortraitColumns, ChannelGridGeometry::kPortraitRows};
    EXPECT_EQ(grid.boxForChannel(9), QRect(0, 60, 60, 60));
    EXPECT_TRUE(grid.isDrawn(105));
    EXPECT_FALSE(grid.isDrawn(106));
}

TEST(TrackTypeCaptionTest, KnownTypesHaveCaptionsOthersNone)
{
    EXPECT_EQ(TrackTypeCaption::forFixtureType(1), "Custom Layout");
    EXPECT_EQ(TrackTypeCaption::forFixtureType(2), "Color Changer");
    // Types 4 and 5 share a caption, though their tap cycles differ.
    EXPECT_EQ(TrackTypeCaption::forFixtureType(4), "XY Control");
    EXPECT_EQ(TrackTypeCaption::forFixtureType(5), "XY Control");
    EXPECT_EQ(TrackTypeCaption::forFixtureType(7), "Sound Control");
    EXPECT_FALSE(TrackTypeCaption::forFixtureType(3));
    EXPECT_FALSE(TrackTypeCaption::forFixtureType(0));
}
} // namespace
