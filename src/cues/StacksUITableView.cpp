/*
 * Draws three vertical rules, two tied to a movable left margin and one to the right edge, so a
 * new margin or width shifts them at the next redraw.
 */
#include "cues/StacksUITableView.h"

#include "platform/uikit/Hairline.h"

#include <QColor>

namespace {
// At the starting margin of 72 the first rule falls at -1, outside the view; a margin of 73 brings
// it to the edge.
constexpr float kFirstRuleOffset = 73.0f;
constexpr int kLastRuleInset = 36;
constexpr QColor kRuleColor{255, 255, 255, 18}; // white at 7 %
} // namespace

StacksUITableView::StacksUITableView(const QRect& frame, QWidget* parent)
    : StacksUITableView(frame, kStartMargin, parent)
{
}

StacksUITableView::StacksUITableView(const QRect& frame, float startMargin, QWidget* parent)
    : View(frame, parent)
    , leftMargin_(startMargin)
{
}

void StacksUITableView::setLeftMargin(float margin)
{
    leftMargin_ = margin;
    setNeedsDisplay();
}

void StacksUITableView::draw(QPainter& painter)
{
    // The rules span the whole height whatever part is redrawn.
    for (const double x :
        {double(leftMargin_ - kFirstRuleOffset), double(leftMargin_), double(width() - kLastRuleInset)})
        Hairline::vertical(painter, x, 0, height(), kRuleColor);
}
