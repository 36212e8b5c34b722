/*
 * Presses boxes of an editable channel grid for chosen lengths of time and checks what follows. A
 * press of 0.1 seconds steps the channel's type and announces it, one of 0.45 seconds asks for the
 * type picker instead, and one of 0.35 seconds does neither. The fixture supplies a full universe,
 * and the tests set the layout type that decides which types a tap steps through.
 */
#include "patch/ResizeableGridView.h"

#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "show/NotificationNames.h"

#include <gtest/gtest.h>

namespace {
class ResizeableGridViewTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    ResizeableGridViewTest() { grid.setContent(KVDMXChannel::universe()); }

    QPointF centreOf(int channel) const { return QRectF(grid.gridGeometry().boxForChannel(channel)).center(); }

    // Touches down, lets the time pass and lifts on the same box. The length of the hold alone
    // decides between a tap, a long press and nothing.
    void press(int channel, double holdSeconds)
    {
        grid.touchesBegan({Touch::at(&grid, centreOf(channel))});
        time.advance(holdSeconds);
        grid.touchesEnded({Touch::at(&grid, centreOf(channel))});
    }

    int typeOf(int channel) const { return (*grid.content())[channel - 1]->type().value_or(0); }

    // Declared before the grid so that it exists when the grid is built and outlives it.
    ManualScreenTime time;
    ResizeableGridView grid{QRect(54, 88, 720, 542)};
};

TEST_F(ResizeableGridViewTest, TapStepsTheTypeAndAnnouncesTheChange)
{
    PostRecorder counts(NotificationName::UpdateChannelCount);
    PostRecorder output(NotificationName::OutputDataDidChange);
    PostRecorder dirty(NotificationName::MarkCueDataDirty);
    grid.setChannelLayoutType(2);
    grid.setColorModeType(1);
    press(14, 0.1);
    EXPECT_EQ(typeOf(14), 18);
    ASSERT_EQ(counts.posts.size(), 1u);
    EXPECT_EQ(*counts.posts[0].objectAs<std::shared_ptr<KVDMXChannel>>(), (*grid.content())[13]);
    EXPECT_EQ(grid.selectedItem(), (*grid.content())[13]);

    // A red channel of a CMY track stays red, and the tap is still announced.
    (*grid.content())[0]->setType(10);
    press(1, 0.1);
    EXPECT_EQ(typeOf(1), 10);
    EXPECT_EQ(counts.posts.size(), 2u);
    EXPECT_EQ(output.posts.size(), 2u);
    EXPECT_EQ(dirty.posts.size(), 2u);
}

TEST_F(ResizeableGridViewTest, TapsFollowTheStartChannelAndIgnoreChannelsBeyondTheUniverse)
{
    PostRecorder counts(NotificationName::UpdateChannelCount);
    grid.setChannelLayoutType(1);
    grid.setStartChannel(505);
    press(512, 0.1);
    EXPECT_EQ(typeOf(512), 1);
    // Boxes are 60 wide, so x = 510 falls in the ninth box of the first row. With the page
    // starting at 505 that would be channel 513, and the count stays at the one post from channel
    // 512.
    grid.touchesBegan({Touch::at(&grid, QPointF(8 * 60 + 30, 30))});
    grid.touchesEnded({Touch::at(&grid, QPointF(8 * 60 + 30, 30))});
    EXPECT_EQ(counts.posts.size(), 1u);
}

TEST_F(ResizeableGridViewTest, LongPressAsksForThePickerWithTheChannelNumber)
{
    PostRecorder picker(NotificationName::DMXGridChanneltypeChange);
    PostRecorder counts(NotificationName::UpdateChannelCount);
    grid.setChannelLayoutType(1);
    grid.touchesBegan({Touch::at(&grid, centreOf(26))});
    time.advance(0.45);
    // The request has already been posted while the finger is still down; lifting must not add a
    // tap to it.
    ASSERT_EQ(picker.posts.size(), 1u);
    EXPECT_EQ(*picker.posts[0].objectAs<int>(), 26);
    EXPECT_EQ(
        grid.glowView()->pos(), grid.gridGeometry().boxForChannel(26).topLeft() + ResizeableGridView::kGlowOffset);
    grid.touchesEnded({Touch::at(&grid, centreOf(26))});
    EXPECT_EQ(typeOf(26), 0) << "a long press is no tap";
    EXPECT_TRUE(counts.posts.empty());
    // Twelve boxes of 60 fit across 720, so channel 26 is the second box of the third row, with
    // its corner at 60, 120. The rectangle lies 15 inside that corner.
    EXPECT_EQ(grid.rectForIndex(26), QRect(75, 135, 30, 30));
}

TEST_F(ResizeableGridViewTest, HoldReleasedBeforeTheNextPollDoesNothing)
{
    PostRecorder picker(NotificationName::DMXGridChanneltypeChange);
    PostRecorder counts(NotificationName::UpdateChannelCount);
    grid.setChannelLayoutType(1);
    // 0.35 seconds is too long for a tap, yet the finger is gone before the picker is asked for.
    press(3, 0.35);
    EXPECT_EQ(typeOf(3), 0);
    EXPECT_TRUE(picker.posts.empty());
    EXPECT_TRUE(counts.posts.empty());
}

TEST_F(ResizeableGridViewTest, NewContentClearsTheSelection)
{
    grid.setChannelLayoutType(1);
    press(2, 0.1);
    ASSERT_TRUE(grid.selectedItem());
    grid.setContent(KVDMXChannel::universe());
    EXPECT_FALSE(grid.selectedItem());
}
} // namespace
