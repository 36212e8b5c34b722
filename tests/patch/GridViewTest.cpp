/*
 * Drives a GridView with synthetic touches and hand-advanced time, then checks the selection, the
 * posts and the drawn or glowing boxes. The second constructor argument picks the mode: true makes
 * touches choose a channel without editing it, false gives the output grid, whose long press asks
 * for a type picker. Recorders are built before the touches so that they catch the posts.
 */
#include "patch/grid/GridView.h"

#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {
class GridViewTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    static QPointF centreOf(const GridView& grid, int channel)
    {
        return QRectF(grid.gridGeometry().boxForChannel(channel)).center();
    }

    ManualScreenTime time;
};

TEST_F(GridViewTest, InputTouchDownPicksTheChannelAndLiftingElsewhereOnlyMovesTheFrame)
{
    GridView grid(GridView::kFrame, true);
    grid.setContent(KVDMXChannel::universe());
    grid.setStartChannel(481);
    PostRecorder picked(GridView::kInputChannelSelectionChange);
    PostRecorder counts(NotificationName::UpdateChannelCount);

    grid.touchesBegan({Touch::at(&grid, centreOf(grid, 490))});
    ASSERT_EQ(picked.posts.size(), 1u) << "touch-down announces at once";
    EXPECT_EQ(*picked.posts[0].objectAs<std::shared_ptr<KVDMXChannel>>(), (*grid.content())[489]);
    // The finger comes down on 490 and lifts on 497, so the selection ends at list index 496 while
    // the one post still names index 489.
    grid.touchesEnded({Touch::at(&grid, centreOf(grid, 497))});
    EXPECT_EQ(picked.posts.size(), 1u) << "lifting announces nothing";
    EXPECT_EQ(grid.selectedItem(), (*grid.content())[496]);
    time.advance(1.0);
    EXPECT_TRUE(counts.posts.empty()) << "input mode edits nothing";
    EXPECT_EQ((*grid.content())[489]->type().value_or(0), KVDMXChannel::None);

    // With the page starting at 511, the third box would be channel 513, past the 512 of the
    // universe, so the touch must pick nothing.
    grid.setStartChannel(511);
    grid.touchesBegan({Touch::at(&grid, centreOf(grid, 513))});
    EXPECT_EQ(picked.posts.size(), 1u) << "no channel beyond the universe";
    grid.setContent(KVDMXChannel::universe());
    EXPECT_EQ(grid.selectedItem(), nullptr) << "new content clears the selection";
}

TEST_F(GridViewTest, InputLevelsStandAsBarsOnTheBoxes)
{
    GridView grid(GridView::kFrame, true);
    grid.setContent(KVDMXChannel::universe());
    (*grid.content())[0]->setValue(255);
    (*grid.content())[1]->setValue(0);
    const QImage picture = grid.grab().toImage();
    const auto blueness = [&picture](int channelIndex) {
        // Boxes are 50 pixels apart, so index 1 is sampled at x = 60, close to the box's top left
        // corner.
        const QColor colour = picture.pixelColor(channelIndex * 50 + 10, 8);
        return colour.blue() - colour.red();
    };
    EXPECT_GT(blueness(0), 100) << "a full level fills the box";
    EXPECT_LT(blueness(1), 30) << "level 0 shows the number only";
}

TEST_F(GridViewTest, OutputLongPressLeavesTheGlowOnTheBox)
{
    GridView grid(GridView::kFrame, false);
    grid.setContent(KVDMXChannel::universe());
    grid.setChannelLayoutType(QTXOstrellaOutTrack::Intensity);
    PostRecorder picker(NotificationName::DMXGridChanneltypeChange);
    grid.touchesBegan({Touch::at(&grid, centreOf(grid, 8))});
    // The picker post has to come from the 0.45 second hold, and the further two seconds show that
    // the glow doesn't fade after the finger lifts.
    time.advance(0.45);
    grid.touchesEnded({Touch::at(&grid, centreOf(grid, 8))});
    ASSERT_EQ(picker.posts.size(), 1u);
    EXPECT_EQ(*picker.posts[0].objectAs<int>(), 8);
    time.advance(2.0);
    EXPECT_TRUE(grid.glowView()->isVisibleTo(&grid));
    EXPECT_EQ(grid.glowView()->alpha(), 1.0);
    EXPECT_EQ(grid.glowView()->pos(), grid.gridGeometry().boxForChannel(8).topLeft() + GridView::kGlowOffset);
    EXPECT_EQ((*grid.content())[7]->type().value_or(0), KVDMXChannel::None) << "a long press is no tap";
}
} // namespace
