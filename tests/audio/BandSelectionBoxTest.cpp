/*
 * Checks the geometry of the selection box without widgets, using plain points and sizes. A touch
 * goes through touchBegan, touchMoved and touchEnded: the first decides whether a corner or the
 * whole box is held, and the moves then resize or shift it. Touches count y downwards from the top
 * of the view, while the box counts it upwards from the bottom, so box y is 244 minus view y.
 */
#include "audio/BandSelectionBox.h"

#include <gtest/gtest.h>

namespace {
// The spectrum view of the audio tool. The box (60, 60, 200, 60) has its corners at view
// points (60, 184), (260, 184), (60, 124) and (260, 124).
const QSizeF kView(320, 244);

TEST(BandSelectionBox, ATouchPicksTheNearestCornerTheBoxOrCentresTheBox)
{
    // A corner still catches a touch 20 points away on both axes, as (80, 204) does for (60, 184).
    // A touch outside the box centres it: (160, 40) is 204 from the bottom, and half the height
    // less gives 174. At (319, 1) the centred box would leave the view, so it stops at 320 - 200 =
    // 120 and 244 - 60 = 184.
    const struct {
        QPointF touch;
        BandSelectionBox::Corner corner;
        bool boxSelected;
        QRectF boxAfter;
    } cases[] = {
        {{70, 190}, BandSelectionBox::LowerLeft, false, BandSelectionBox::kInitialBox},
        {{80, 204}, BandSelectionBox::LowerLeft, false, BandSelectionBox::kInitialBox},
        {{255, 180}, BandSelectionBox::LowerRight, false, BandSelectionBox::kInitialBox},
        {{60, 124}, BandSelectionBox::UpperLeft, false, BandSelectionBox::kInitialBox},
        {{279, 105}, BandSelectionBox::UpperRight, false, BandSelectionBox::kInitialBox},
        {{160, 150}, BandSelectionBox::None, true, BandSelectionBox::kInitialBox},
        {{160, 40}, BandSelectionBox::None, true, {60, 174, 200, 60}},
        {{10, 240}, BandSelectionBox::None, true, {0, 0, 200, 60}},
        {{319, 1}, BandSelectionBox::None, true, {120, 184, 200, 60}},
    };
    for (const auto& entry : cases) {
        BandSelectionBox box;
        box.touchBegan(entry.touch, kView);
        EXPECT_EQ(box.selectedCorner(), entry.corner) << entry.touch.x() << "," << entry.touch.y();
        EXPECT_EQ(box.boxSelected(), entry.boxSelected) << entry.touch.x() << "," << entry.touch.y();
        EXPECT_EQ(box.resizedRect(), entry.boxAfter) << entry.touch.x() << "," << entry.touch.y();
        box.touchEnded();
        EXPECT_EQ(box.selectedCorner(), BandSelectionBox::None);
        EXPECT_FALSE(box.boxSelected());
    }
}

TEST(BandSelectionBox, CornersResizeDownToTheMinimumSideAndStayInsideTheView)
{
    // Some moves are limited and others refused as a whole. Dragging the right edge by 100 stops
    // at 320, which gives a width of 260, whereas a lower left corner that would reach x = 0
    // leaves the box unchanged. Going inwards, the lower left corner may shrink the box to 20 by
    // 20, but the lower right and upper right moves that would leave a side of 20 change nothing.
    const struct {
        const char* name;
        QPointF touch;
        QPointF delta;
        QRectF boxAfter;
    } cases[] = {
        {"lower left outwards", {60, 184}, {-10, 10}, {50, 50, 210, 70}},
        {"lower left past the view's left edge", {60, 184}, {-60, 0}, {60, 60, 200, 60}},
        {"lower left inwards past the minimum", {60, 184}, {190, -50}, {60, 60, 200, 60}},
        {"lower left inwards to the minimum", {60, 184}, {180, -40}, {240, 100, 20, 20}},
        {"lower right past the view's right edge", {260, 184}, {100, 0}, {60, 60, 260, 60}},
        {"lower right inwards past the minimum", {260, 184}, {-180, 0}, {60, 60, 200, 60}},
        {"upper left upwards past the top", {60, 124}, {0, -200}, {60, 60, 200, 184}},
        {"upper right down past the minimum", {260, 124}, {0, 40}, {60, 60, 200, 60}},
        {"upper right down and in", {260, 124}, {-20, 30}, {60, 60, 180, 30}},
    };
    for (const auto& entry : cases) {
        // A new box for each case, so one resize does not affect the next.
        BandSelectionBox box;
        box.touchBegan(entry.touch, kView);
        box.touchMoved(entry.delta, kView);
        EXPECT_EQ(box.resizedRect(), entry.boxAfter) << entry.name;
    }
}

TEST(BandSelectionBox, TheWholeBoxFollowsTheFingerAndStopsAtTheEdges)
{
    BandSelectionBox box;
    box.touchBegan({160, 150}, kView);
    box.touchMoved({10, -20}, kView);
    EXPECT_EQ(box.resizedRect(), QRectF(70, 80, 200, 60));
    // Each axis is limited on its own and the size is kept, so a move far too long ends in the
    // corner of the view.
    box.touchMoved({500, -500}, kView);
    EXPECT_EQ(box.resizedRect(), QRectF(120, 184, 200, 60));
    box.touchMoved({-500, 500}, kView);
    EXPECT_EQ(box.resizedRect(), QRectF(0, 0, 200, 60));
}

} // namespace
