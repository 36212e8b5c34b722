#include "cues/StacksUITableView.h"

#include <QPainter>

namespace {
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
    const qreal h = height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kRuleColor, 1.0));
    for (const qreal x : {qreal(leftMargin_ - kFirstRuleOffset), qreal(leftMargin_), qreal(width() - kLastRuleInset)})
        painter.drawLine(QPointF(x, 0), QPointF(x, h));
    painter.restore();
}
