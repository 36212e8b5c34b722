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

void PagePicture::paintPage(const QWidget& page, const Image& shelf)
{
    const qreal ratio = page.devicePixelRatioF();
    picture_ = QPixmap(page.size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    QPainter painter(&picture_);
    const QPoint phase(page.x() % shelf.width(), page.y() % shelf.height());
    painter.drawTiledPixmap(page.rect(), QPixmap::fromImage(shelf.pixels()), phase);
    const PaintCache::PictureOfWidgets keptDrawings;
    for (QObject* child : page.children()) {
        auto* pad = qobject_cast<CueSceneDetailView*>(child);
        if (pad && pad->isVisibleTo(&page))
            pad->render(&painter, pad->pos(), QRegion(), QWidget::DrawChildren);
    }
}

void PagePicture::draw(QPainter& painter)
{
    painter.drawPixmap(0, 0, picture_);
}
