/*
 * Paints a colour as three overlapping discs of one size: a light one shifted down, a black one
 * shifted up, and the colour on top, so just thin rims of the first two show.
 */
#include "mixer/MixerColorSwatchView.h"

#include <QPainter>

#include <cmath>

namespace {
const QColor kLowerRim(255, 255, 255, 191);

QColor toQColor(const Color& color)
{
    return QColor::fromRgbF(color.red, color.green, color.blue, color.alpha);
}
} // namespace

MixerColorSwatchView::MixerColorSwatchView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
}

void MixerColorSwatchView::setColor(std::optional<Color> color)
{
    if (!color)
        return;
    color_ = *color;
    setNeedsDisplay();
}

void MixerColorSwatchView::makeCircleAt(QPainter& painter, const QPointF& centre, float diameter)
{
    const double radius = diameter / 2.0;
    painter.drawEllipse(centre, radius, radius);
}

void MixerColorSwatchView::draw(QPainter& painter)
{
    // Whole-point centres keep the rims even; a 15 wide view gives 7.5, rounded to 8.
    const QPointF centre(std::nearbyint(width() * 0.5), std::nearbyint(height() * 0.5));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLowerRim);
    // The rims must be painted before the colour disc, which covers all but their one-point edges.
    makeCircleAt(painter, centre + QPointF(0, 1), swatchSize_);
    painter.setBrush(Qt::black);
    makeCircleAt(painter, centre - QPointF(0, 1), swatchSize_);
    painter.setBrush(toQColor(color_));
    makeCircleAt(painter, centre, swatchSize_);
}
