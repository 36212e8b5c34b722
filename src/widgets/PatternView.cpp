#include "widgets/PatternView.h"

#include <QPainter>

#include <algorithm>

namespace {
bool isOpaque(const QImage& pixels)
{
    if (pixels.isNull())
        return false;
    if (!pixels.hasAlphaChannel())
        return true;
    const QImage argb = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return false;
    }
    return true;
}
} // namespace

PatternView::PatternView(const Image& pattern, const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , pattern_(pattern)
    , tiled_(isOpaque(pattern.pixels()) ? PaintCache::Content::Opaque : PaintCache::Content::Translucent)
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
