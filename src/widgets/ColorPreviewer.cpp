/*
 * Paints a colour sample and hands a touch on to the delegate; the touch itself leaves the stored
 * colour alone.
 */
#include "widgets/ColorPreviewer.h"

#include "widgets/ColorChooser.h"
#include "widgets/ColorUtils.h"

#include <QPainter>

ColorPreviewer::ColorPreviewer(const FRGBColor& color, QWidget* parent)
    : Button(QRect(20, 20, 280, 80), parent)
    , color_(color)
{
}

void ColorPreviewer::setColor(const FRGBColor& color)
{
    color_ = color;
    update();
}

void ColorPreviewer::touchesBegan(const Touches&)
{
    // Without a delegate the touch does nothing, as Button's own handling is not called.
    if (delegate_)
        delegate_->openColorPicker(this);
}

void ColorPreviewer::draw(QPainter& painter)
{
    const QRectF r(1, 1, width() - 2, height() - 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(r, Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // White covers the lower right half of the black, so a half-transparent colour shows in two
    // shades and an opaque one in a single shade.
    painter.drawPolygon(
        QPolygonF({QPointF(0, height() - 2), QPointF(width() - 2, height() - 2), QPointF(width() - 2, 2)}));
    painter.fillRect(r, ColorUtils::colorWithFRGBColor(color_));
    painter.setPen(QPen(QColor::fromRgbF(0.4f, 0.4f, 0.4f), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}
