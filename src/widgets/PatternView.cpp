#include "widgets/PatternView.h"

#include <QPainter>

PatternView::PatternView(const Image& pattern, const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , pattern_(pattern)
{
}

void PatternView::draw(QPainter& painter)
{
    if (!pattern_.isNull())
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(pattern_.pixels()));
}
