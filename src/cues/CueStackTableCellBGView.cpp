/*
 * Paints a stack item row's selection tint, its two small time icons and the bottom hairline, with
 * a child view as the touch highlight. The setters store a value and request a redraw, and draw
 * reads both values, so a change shows at the next paint.
 */
#include "cues/CueStackTableCellBGView.h"

#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Hairline.h"

#include <QPainter>

namespace {
constexpr QColor kHighlightColor{255, 255, 255, 13}; // white at 5 %
constexpr QColor kHairlineColor{255, 255, 255, 26}; // white at 10 %
} // namespace

CueStackTableCellBGView::CueStackTableCellBGView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , triangleImage_(Image::named(kTriangleImageName))
    , squareImage_(Image::named(kSquareImageName))
    , highlightView_(new View(bounds(), this))
{
    highlightView_->setBackgroundColor(kHighlightColor);
    highlightView_->setAlpha(0.0);
    Autoresizing::setMask(highlightView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
}

void CueStackTableCellBGView::setLeftMargin(float margin)
{
    leftMargin_ = margin;
    setNeedsDisplay();
}

void CueStackTableCellBGView::setSelected(bool selected)
{
    selected_ = selected;
    setNeedsDisplay();
}

void CueStackTableCellBGView::draw(QPainter& painter)
{
    // Selection has the same tint as the touch highlight but lies under the icons, while the
    // highlight view, being a child, lies over them.
    if (selected_)
        painter.fillRect(bounds(), kHighlightColor);
    triangleImage_.drawAt(painter, QPointF(leftMargin_, kIconTop));
    squareImage_.drawAt(painter, QPointF(leftMargin_ + kHoldIconOffset, kIconTop));
    Hairline::horizontal(painter, height() - 1, 0, width(), kHairlineColor);
}
