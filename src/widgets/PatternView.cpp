#include "widgets/PatternView.h"

#include <QPainter>

PatternView::PatternView(const Image& pattern, const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , pattern_(pattern)
    , tiled_(pattern.isOpaque() ? PaintCache::Content::Opaque : PaintCache::Content::Translucent)
{
    // Tiled from an opaque pattern, the view hides what lies under it: that is not painted.
    setAttribute(Qt::WA_OpaquePaintEvent, tiled_.content() == PaintCache::Content::Opaque);
}

void PatternView::draw(QPainter& painter)
{
    if (pattern_.isNull())
        return;
    tiled_.draw(painter, rect(), [this](QPainter& tiles, const QRect& area) {
        tiles.drawTiledPixmap(area, QPixmap::fromImage(pattern_.pixels()));
    });
}
