/*
 * Paints a rounded colour chip with a white rim at a variable scale. Scaling affects the drawing
 * alone and the frame keeps its size, so an animation can drive setScale step by step, with a
 * repaint after each change.
 */
#include "widgets/ColorSwatchDragView.h"

#include "widgets/ColorUtils.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kChipInset = 5;
constexpr int kRadius = 6;
} // namespace

ColorSwatchDragView::ColorSwatchDragView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    setUserInteractionEnabled(false);
}

void ColorSwatchDragView::setColor(const FRGBColor& color)
{
    color_ = color;
    update();
}

void ColorSwatchDragView::setScale(double scale)
{
    scale_ = scale;
    update();
}

void ColorSwatchDragView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The last transform applies first: the centre moves to the origin, is scaled there and moves
    // back. In a view 60 wide at scale 0.5, x 0 lands on 15 and x 60 on 45.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale_, scale_);
    painter.translate(-width() / 2.0, -height() / 2.0);
    const QRectF r = QRectF(rect()).adjusted(kChipInset, kChipInset, -kChipInset, -kChipInset);
    QPainterPath chip;
    chip.addRoundedRect(r, kRadius, kRadius);
    painter.fillPath(chip.translated(-1, 0), QColor::fromRgbF(0, 0, 0, 0.5f));
    const FRGBColor opaque{color_.r, color_.g, color_.b, 1.0f};
    painter.fillPath(chip, ColorUtils::colorWithFRGBColor(opaque));
    painter.strokePath(chip, QPen(Qt::white, 3));
}
