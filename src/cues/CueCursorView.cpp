#include "cues/CueCursorView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double kCornerRadius = 4.0;
constexpr double kLineWidth = 2.0;
// The bar fills the box inside the outline by this much on every side.
constexpr int kBarInset = 4;

QColor grey(double level)
{
    return QColor::fromRgbF(float(level), float(level), float(level));
}
} // namespace

CueCursorView::CueCursorView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    setUserInteractionEnabled(false);
}

void CueCursorView::setPercentComplete(float percent)
{
    const float bounded = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    const float before = std::exchange(percentComplete_, bounded);
    if (drawsBar(bounded) != drawsBar(before)) {
        setNeedsDisplay();
        return;
    }
    // A step repaints only the pixels the bar's end moved over; most steps of a long fade move
    // none, and those repaint nothing.
    const double from = filledWidth(before);
    const double to = filledWidth(bounded);
    if (drawsBar(bounded) && from != to)
        update(
            QRectF(kBarInset + std::min(from, to), kBarInset, std::abs(to - from), height() - 2 * kBarInset).toRect());
}

bool CueCursorView::drawsBar(float percent) const
{
    return !isTemporary_ || (percent < 1.0f && percent > 0.0f);
}

double CueCursorView::filledWidth(float percent) const
{
    return std::rint(double(bounds().width() - 2 * kBarInset) * percent);
}

void CueCursorView::setIsTemporary(bool temporary)
{
    isTemporary_ = temporary;
    box_.invalidate();
    setNeedsDisplay();
}

QColor CueCursorView::barColor() const
{
    return isTemporary_ ? grey(0.66) : QColor(Qt::white);
}

void CueCursorView::drawBox(QPainter& painter, const QRect& area) const
{
    const QRectF box = QRectF(area);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(4, 4, -4, -4), kCornerRadius, kCornerRadius);
    painter.fillPath(inner, grey(isTemporary_ ? 0.35 : 0.4));
    painter.setPen(QPen(barColor(), kLineWidth));
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), kCornerRadius, kCornerRadius);
}

void CueCursorView::draw(QPainter& painter)
{
    if (!drawsBar(percentComplete_))
        return;
    box_.draw(painter, bounds(), [this](QPainter& boxPainter, const QRect& area) { drawBox(boxPainter, area); });
    const QRectF box = QRectF(bounds());
    painter.fillRect(
        QRectF(box.x() + kBarInset, box.y() + kBarInset, filledWidth(percentComplete_), box.height() - 2 * kBarInset),
        barColor());
}
