/*
 * Paints a stack row's bottom hairline and lays a child view over the row as its touch highlight,
 * which starts fully transparent.
 */
#include "cues/CueStackMasterTableCellBGView.h"

#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Hairline.h"

#include <QColor>

namespace {
constexpr QColor kHighlightColor{255, 255, 255, 13}; // white at 5 %
constexpr QColor kHairlineColor{255, 255, 255, 26}; // white at 10 %
} // namespace

CueStackMasterTableCellBGView::CueStackMasterTableCellBGView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , highlightView_(new View(bounds(), this))
{
    highlightView_->setBackgroundColor(kHighlightColor);
    highlightView_->setAlpha(0.0);
    // The highlight takes its frame from the bounds once, so this mask keeps it covering the row
    // after a resize.
    Autoresizing::setMask(highlightView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
}

void CueStackMasterTableCellBGView::draw(QPainter& painter)
{
    Hairline::horizontal(painter, height() - 1, 0, width(), kHairlineColor);
}
