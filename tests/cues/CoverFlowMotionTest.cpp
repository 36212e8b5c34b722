#include "cues/CoverFlowMotion.h"

#include "platform/uikit/ManualScreenTime.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr double kWidth = 1000.0;

// x of a touch at position p (tiles from the middle, 10 across the width).
QPointF at(double p)
{
    return {(p + 5.0) / 10.0 * kWidth, 300.0};
}

class CoverFlowMotionTest : public testing::Test {
protected:
    void make(int count)
    {
        count_ = count;
        motion_ = std::make_unique<CoverFlowMotion>(CoverFlowMotion::Listener{
            [this] { return count_; }, [] {}, [this](int index) { reports_.push_back(index); }});
    }

    ManualScreenTime time_;
    int count_ = 0;
    std::vector<int> reports_;
    std::unique_ptr<CoverFlowMotion> motion_;
};

TEST_F(CoverFlowMotionTest, AFlickComesToRestOnTheTileItsSpeedReaches)
{
    // The flick drags the row by speed × 0.1 tiles in 0.1 s and lets go; from there it coasts
    // (speed² ÷ 20 tiles) and rounds to the nearest tile, held within the row.
    struct Case {
        int count;
        double startOffset;
        double speed; // tiles per second, positive towards the end
        double restsAt;
    };
    const Case cases[]{
        {20, 0, 10, 6}, // released at 1, + 5
        {20, 0, 3, 1}, // released at 0.3, + 0.45
        {20, 10, -6, 8}, // released at 9.4, - 1.8
        {20, 4, 0.5, 4}, // too slow to reach the next tile
        {8, 5, 10, 7}, // the stop point lies beyond the end: held at the last tile
        {8, 2, -10, 0}, // and before the start
        {1, 0, 10, 0}, // a single picture never moves
        {0, 0, 10, 0}, // no pictures: the row stays at 0
    };
    for (const Case& c : cases) {
        make(c.count);
        motion_->setOffset(c.startOffset);
        // Dragging to the left moves the row towards the end.
        motion_->touchBegan(at(0.0), kWidth);
        time_.advance(0.1);
        motion_->touchMoved(at(-c.speed * 0.1), kWidth);
        EXPECT_FALSE(motion_->touchEnded(at(-c.speed * 0.1), kWidth));
        for (int step = 0; step < 100 && motion_->isAnimating(); ++step) {
            time_.advance(CoverFlowMotion::kTimerPeriod);
            ASSERT_GE(motion_->offset(), 0.0);
            ASSERT_LE(motion_->offset(), std::max(0, c.count - 1));
        }
        EXPECT_FALSE(motion_->isAnimating());
        EXPECT_DOUBLE_EQ(motion_->offset(), c.restsAt)
            << c.count << " tiles from " << c.startOffset << " at " << c.speed;
        EXPECT_EQ(reports_.back(), int(c.restsAt));
    }
}

TEST_F(CoverFlowMotionTest, CoastingFollowsTheDecelerationAndHoldsAtTheEnd)
{
    make(4);
    motion_->touchBegan(at(0.0), kWidth);
    time_.advance(0.1);
    motion_->touchMoved(at(-1.0), kWidth); // row at 1, speed 10
    motion_->touchEnded(at(-1.0), kWidth);
    // Stop point 1 + 5 = 6 lies beyond the last tile (3): the row reaches 3 and waits there
    // until the second of coasting is over.
    time_.advance(0.15);
    EXPECT_NEAR(motion_->offset(), 1.0 + 10 * 0.15 - 5 * 0.15 * 0.15, 1e-6);
    time_.advance(0.3);
    EXPECT_DOUBLE_EQ(motion_->offset(), 3.0);
    EXPECT_TRUE(motion_->isAnimating());
    time_.advance(0.6);
    EXPECT_FALSE(motion_->isAnimating());
    EXPECT_DOUBLE_EQ(motion_->offset(), 3.0);
}

TEST_F(CoverFlowMotionTest, ATouchDuringACoastStopsAtTheNearestTile)
{
    make(20);
    motion_->touchBegan(at(0.0), kWidth);
    time_.advance(0.1);
    motion_->touchMoved(at(-1.0), kWidth);
    motion_->touchEnded(at(-1.0), kWidth);
    time_.advance(0.12);
    const double moving = motion_->offset();
    reports_.clear();
    motion_->touchBegan(at(0.0), kWidth);
    EXPECT_FALSE(motion_->isAnimating());
    EXPECT_DOUBLE_EQ(motion_->offset(), std::floor(moving + 0.5));
    EXPECT_EQ(reports_, std::vector<int>{int(std::floor(moving + 0.5))});
}

TEST_F(CoverFlowMotionTest, ReleasingInTheSameInstantAsTheLastSampleDoesNotDivideByZero)
{
    make(10);
    motion_->touchBegan(at(0.0), kWidth);
    motion_->touchMoved(at(-2.2), kWidth);
    motion_->touchEnded(at(-2.2), kWidth);
    time_.advance(1.0);
    EXPECT_DOUBLE_EQ(motion_->offset(), 2.0);
}

TEST_F(CoverFlowMotionTest, TapsAreTouchesThatMoveLessThanThreePoints)
{
    struct Case {
        QPointF moveBy;
        bool tap;
    };
    const Case cases[]{{{2, 2}, true}, {{2.9, -2.9}, true}, {{3, 0}, false}, {{0, -3}, false}};
    for (const Case& c : cases) {
        make(10);
        motion_->touchBegan(at(0.0), kWidth);
        motion_->touchMoved(at(0.0) + c.moveBy, kWidth);
        EXPECT_EQ(motion_->touchEnded(at(0.0) + c.moveBy, kWidth), c.tap) << c.moveBy.x() << "," << c.moveBy.y();
        time_.advance(1.0);
    }
}

TEST_F(CoverFlowMotionTest, TappingTheSelectedTileRemovesTheFrameAndAgainBringsItBack)
{
    make(10);
    motion_->setOffset(4);
    motion_->setSelectedIndex(4);
    motion_->toggleSelection(motion_->tappedIndex());
    EXPECT_EQ(motion_->selectedIndex(), -1);
    motion_->toggleSelection(motion_->tappedIndex());
    EXPECT_EQ(motion_->selectedIndex(), 4);
}

TEST_F(CoverFlowMotionTest, CodeMovesTakeTheirLengthByDistanceAndEndOnTheTarget)
{
    struct Case {
        double from;
        int to;
        int steps; // timer steps until the move ends
    };
    const Case cases[]{
        {0, 3, 6}, // 0.15 s: 4.5 frames, frames 0..4 then the end
        {0, 4, 13}, // 0.4 s: 12 frames then the end
        {7, 7, 6}, // already there: still, then exactly on it
        {9, 2, 13},
    };
    for (const Case& c : cases) {
        make(10);
        motion_->setOffset(c.from);
        motion_->animateToIndex(c.to, true);
        EXPECT_EQ(motion_->selectedIndex(), c.to);
        int steps = 0;
        while (motion_->isAnimating() && steps < 100) {
            time_.advance(CoverFlowMotion::kTimerPeriod);
            ++steps;
            EXPECT_TRUE(c.from != c.to || motion_->offset() == c.from);
        }
        EXPECT_EQ(steps, c.steps) << c.from << "->" << c.to;
        EXPECT_DOUBLE_EQ(motion_->offset(), c.to);
    }
}

TEST_F(CoverFlowMotionTest, RemoteScrollingPlacesTheRowAndSnapsToTheNearestEvenTie)
{
    struct Case {
        int count;
        float fraction;
        double placed;
        double snapped;
    };
    const Case cases[]{{11, 0.5f, 5, 5}, {10, 0.5f, 4.5, 4}, {10, 1.0f, 9, 9}, {0, 0.7f, 0, 0}, {1, 0.7f, 0, 0}};
    for (const Case& c : cases) {
        make(c.count);
        motion_->scrollWithOffset(c.fraction, true);
        EXPECT_DOUBLE_EQ(motion_->offset(), c.placed);
        time_.advance(CoverFlowMotion::kSnapDelay);
        EXPECT_DOUBLE_EQ(motion_->offset(), c.snapped) << c.count << " " << c.fraction;
        EXPECT_EQ(motion_->selectedIndex(), int(c.snapped));
    }
}

TEST_F(CoverFlowMotionTest, ASecondScrollStepPostponesTheSnap)
{
    make(10);
    motion_->scrollWithOffset(0.5f, false);
    time_.advance(0.03);
    motion_->scrollWithOffset(0.3f, false); // 2.7
    time_.advance(0.03);
    EXPECT_FLOAT_EQ(float(motion_->offset()), 2.7f);
    time_.advance(0.02);
    EXPECT_DOUBLE_EQ(motion_->offset(), 3.0);
    EXPECT_EQ(motion_->selectedIndex(), -1);
}

} // namespace
