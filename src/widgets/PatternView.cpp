#include "widgets/PatternView.h"

#include <QPainter>

PatternView::PatternView(const Image& pattern, const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , pattern_(pattern)
{
}

void PatternView::draw(QPainter& painter)
{
    if (pattern_.isNull())
        return;
    tiled_.draw(painter, rect(), [this](QPainter& tiles, const QRect& area) {
        tiles.drawTiledPixmap(area, QPixmap::fromImage(pattern_.pixels()));
    });
}
