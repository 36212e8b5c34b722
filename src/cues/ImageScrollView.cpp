#include "cues/ImageScrollView.h"

#include <QPainter>

ImageScrollView::ImageScrollView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    setBackgroundColor(Qt::black);
}

void ImageScrollView::setImage(const Image& image)
{
    image_ = image;
    update();
}

void ImageScrollView::draw(QPainter& painter)
{
    View::draw(painter);
    if (image_.isNull())
        return;
    QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    image_.draw(painter, target);
}
