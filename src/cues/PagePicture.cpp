#include "cues/PagePicture.h"

#include "cues/CueSceneDetailView.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/PaintCache.h"

#include <QPainter>

PagePicture::PagePicture(QWidget* page, const Image& shelf)
    : View(page->rect(), page)
{
    setUserInteractionEnabled(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    paintPage(*page, shelf);
}

// Qt readies the whole window before each render, so the page is rendered in one go, not pad by
// pad. The places of its live views (the pads' bars, which stand above the picture) are left
// out: a bar stands above its pad's drawing, so the shelf is what lies under it.
void PagePicture::paintPage(QWidget& page, const Image& shelf)
{
    const qreal ratio = page.devicePixelRatioF();
    picture_ = QPixmap(page.size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    QPainter painter(&picture_);
    const QPoint phase(page.x() % shelf.width(), page.y() % shelf.height());
    painter.drawTiledPixmap(page.rect(), QPixmap::fromImage(shelf.pixels()), phase);
    const PaintCache::PictureOfWidgets keptDrawings;
    page.render(&painter, QPoint(), QRegion(page.rect()) - placesOfLiveViews(page), QWidget::DrawChildren);
}

QRegion PagePicture::placesOfLiveViews(const QWidget& page) const
{
    QRegion places;
    for (QObject* child : page.children()) {
        auto* view = qobject_cast<QWidget*>(child);
        if (view && view != this && !qobject_cast<CueSceneDetailView*>(view) && view->isVisibleTo(&page))
            places += view->geometry();
    }
    return places;
}

void PagePicture::draw(QPainter& painter)
{
    painter.drawPixmap(0, 0, picture_);
}
