/*
 * Draws the dark or light stem image stretched to the view's height less 15, so a taller view
 * shows a longer stem.
 */
#include "widgets/ColorV.h"

#include "platform/uikit/Image.h"

#include <QPainter>

ColorV::ColorV(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
}

void ColorV::setBlack(bool black)
{
    black_ = black;
    update();
}

void ColorV::draw(QPainter& painter)
{
    if (height() == 40)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Image::named(black_ ? "lupe5bv.png" : "lupe5wv.png").draw(painter, QRectF(4, 0, 29, height() - 15));
}
