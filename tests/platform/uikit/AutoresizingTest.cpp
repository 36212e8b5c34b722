/*
 * Checks how a child's frame follows a change of its parent's size, first as pure arithmetic on
 * rectangles, then through real views whose parent is resized. The table gives the rule, and the
 * second test shows which widgets it reaches.
 */
#include "platform/uikit/Autoresizing.h"

#include "platform/uikit/View.h"

#include <gtest/gtest.h>

namespace {
using A = Autoresizing;

// The sizes from and to are the parent's, before and after; frame and expected are the child's
// rectangle within it.
struct Case {
    const char* name;
    QRect frame;
    int mask;
    QSize from;
    QSize to;
    QRect expected;
};

TEST(Autoresizing, FlexiblePartsShareTheChangeByTheirSizes)
{
    // The split case works out so: the parent grows by 80, shared 50:30 between height and bottom
    // margin, giving a height of 100 and a margin of 60. With all three parts flexible, 100 is
    // shared 20:40:40, so x becomes 40 and the width 80.
    const Case cases[] = {
        {"fixed stays", {10, 10, 50, 50}, A::None, {100, 100}, {200, 300}, {10, 10, 50, 50}},
        {"width only", {10, 10, 50, 50}, A::FlexibleWidth, {100, 100}, {200, 100}, {10, 10, 150, 50}},
        {"bottom-pinned (flexible top)", {0, 80, 100, 20}, A::FlexibleTopMargin, {100, 100}, {100, 150},
            {0, 130, 100, 20}},
        {"height and bottom margin split 50:30", {0, 20, 10, 50}, A::FlexibleHeight | A::FlexibleBottomMargin,
            {10, 100}, {10, 180}, {0, 20, 10, 100}},
        {"all three flexible", {20, 0, 40, 10}, A::FlexibleLeftMargin | A::FlexibleWidth | A::FlexibleRightMargin,
            {100, 10}, {200, 10}, {40, 0, 80, 10}},
        {"zero-sized flexible parts share equally", {0, 0, 0, 10}, A::FlexibleLeftMargin | A::FlexibleWidth, {0, 10},
            {100, 10}, {50, 0, 50, 10}},
        {"shrinking", {0, 0, 100, 100}, A::FlexibleWidth | A::FlexibleHeight, {100, 100}, {60, 40}, {0, 0, 60, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(A::resized(c.frame, c.mask, c.from, c.to), c.expected) << c.name;
}

TEST(Autoresizing, ParentViewAppliesRulesOfAnyChildWidget)
{
    View parent(QRect(0, 0, 100, 100));
    QWidget plain(&parent);
    plain.setGeometry(0, 90, 100, 10);
    A::setMask(&plain, A::FlexibleTopMargin | A::FlexibleWidth);
    View fixed(QRect(5, 5, 10, 10), &parent);
    View noRelayout(QRect(0, 0, 100, 100), &parent);
    // This view is still resized by its own parent, but must not pass the change on to its child.
    noRelayout.setAutoresizesSubviews(false);
    View grandChild(QRect(0, 0, 100, 100), &noRelayout);
    grandChild.setAutoresizingMask(A::FlexibleWidth);
    noRelayout.setAutoresizingMask(A::FlexibleWidth);

    parent.setFrame(QRect(0, 0, 300, 200));

    // The parent grows by 200 across and 100 down, so the top margin goes from 90 to 190 and the
    // width from 100 to 300.
    EXPECT_EQ(plain.geometry(), QRect(0, 190, 300, 10));
    EXPECT_EQ(fixed.geometry(), QRect(5, 5, 10, 10));
    EXPECT_EQ(noRelayout.width(), 300);
    EXPECT_EQ(grandChild.width(), 100);
}
} // namespace
