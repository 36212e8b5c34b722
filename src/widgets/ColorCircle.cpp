/*
 * Paints the lens in layers: a black disc, two white wedges, the picked colour over both, and the
 * rim image on top. An opaque colour hides the pattern, while a translucent one lets black and
 * white through. Setting the colour or brightness asks for a repaint.
 */
#include "widgets/ColorCircle.h"

#include "platform/uikit/Image.h"
#include "widgets/ColorUtils.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QRectF lens(3, 3, 30, 30);
const QPointF wedgeCentre(18, 18);
constexpr double kWedgeRadius = 15;
} // namespace

ColorCircle::ColorCircle(QWidget* parent)
    : View(kRestingFrame, parent)
{
}

void ColorCircle::setColor(const FRGBColor& color)
{
    color_ = color;
    update();
}

void ColorCircle::setBrightness(float brightness)
{
    brightness_ = brightness;
    update();
}

void ColorCircle::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(lens);
    // White wedges to the right and to the left of the centre.
    const QRectF circle(
        wedgeCentre.x() - kWedgeRadius, wedgeCentre.y() - kWedgeRadius, 2 * kWedgeRadius, 2 * kWedgeRadius);
    for (double start : {-45.0, 135.0}) {
        QPainterPath wedge(wedgeCentre);
        wedge.arcTo(circle, start, 90);
        wedge.closeSubpath();
        painter.fillPath(wedge, Qt::white);
    }
    painter.setBrush(ColorUtils::colorWithFRGBColor(color_));
    painter.drawEllipse(lens);
    // The rim depends on brightness_ alone, not on the picked colour; exactly 0.5 takes the second
    // image.
    Image::named(brightness_ > 0.5f ? "lupe5bo.png" : "lupe5wo.png").draw(painter, QRectF(0, 0, 39, 40));
}
