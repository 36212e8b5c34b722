/*
 * Paints its image over the current bounds with smooth scaling, whatever the image's own size.
 */
#include "platform/uikit/ImageView.h"

#include <QPainter>

ImageView::ImageView(QWidget* parent)
    : View(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Image& image, QWidget* parent)
    : ImageView(parent)
{
    image_ = image;
    resize(image.size());
}

// The view keeps its frame here; only the constructor taking an image adopts the image's size.
void ImageView::setImage(const Image& image)
{
    image_ = image;
    update();
}

void ImageView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    image_.draw(painter, rect());
}
