#include "cues/CueStackMasterTableCellBGView.h"

#include "platform/uikit/Autoresizing.h"

#include <QPainter>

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
    Autoresizing::setMask(highlightView_, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
}

void CueStackMasterTableCellBGView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kHairlineColor, 1.0));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
