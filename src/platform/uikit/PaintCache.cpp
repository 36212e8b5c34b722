/*
 * Blits a kept pixmap where the painter maps it pixel for pixel, and otherwise runs the render
 * callback straight on the painter. draw() asks isBlittable() first, then renders the pixmap anew
 * if its size or pixel ratio no longer fits. A per-thread flag, raised while a PictureOfWidgets
 * stands, lets pixmap painters qualify as widget painters do.
 */
#include "platform/uikit/PaintCache.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {
thread_local bool picturingWidgets = false;
} // namespace

PaintCache::PictureOfWidgets::PictureOfWidgets()
    : outer_(std::exchange(picturingWidgets, true))
{
}

PaintCache::PictureOfWidgets::~PictureOfWidgets()
{
    // Restores the earlier value rather than false, so the end of a nested scope leaves the outer
    // one in force.
    picturingWidgets = outer_;
}

void PaintCache::draw(QPainter& painter, const QRect& area, const Render& render)
{
    if (area.isEmpty())
        return;
    if (!isBlittable(painter)) {
        render(painter, area);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    // An area of 100 × 40 at ratio 2 needs 200 × 80 pixels.
    const QSize pixels = area.size() * ratio;
    if (pixmap_.isNull() || pixmap_.size() != pixels || pixmap_.devicePixelRatio() != ratio) {
        pixmap_ = QPixmap(pixels);
        pixmap_.setDevicePixelRatio(ratio);
        if (content_ == Content::Translucent)
            pixmap_.fill(Qt::transparent);
        QPainter cache(&pixmap_);
        cache.setRenderHints(painter.renderHints());
        render(cache, QRect(QPoint(0, 0), area.size()));
    }
    painter.drawPixmap(area.topLeft(), pixmap_);
}

bool PaintCache::isBlittable(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const bool widgetPixels = device
        && (device->devType() == QInternal::Widget || (picturingWidgets && device->devType() == QInternal::Pixmap));
    if (!widgetPixels || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // A shift of 12 device pixels passes, one of 12.5 does not.
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx())
        && transform.dy() == std::round(transform.dy())
        && std::round(device->devicePixelRatioF()) == device->devicePixelRatioF();
}
