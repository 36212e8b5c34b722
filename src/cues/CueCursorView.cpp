#include "cues/CueCursorView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kCornerRadius = 4.0;
constexpr double kLineWidth = 2.0;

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
    percentComplete_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    setNeedsDisplay();
}

void CueCursorView::setIsTemporary(bool temporary)
{
    isTemporary_ = temporary;
    setNeedsDisplay();
}

void CueCursorView::draw(QPainter& painter)
{
    if (isTemporary_ && (percentComplete_ >= 1.0f || percentComplete_ <= 0.0f))
        return;
    const QRectF box = QRectF(bounds());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(4, 4, -4, -4), kCornerRadius, kCornerRadius);
    painter.fillPath(inner, grey(isTemporary_ ? 0.35 : 0.4));
    const QColor stroke = isTemporary_ ? grey(0.66) : QColor(Qt::white);
    painter.setPen(QPen(stroke, kLineWidth));
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), kCornerRadius, kCornerRadius);
    const double filled = std::rint((box.width() - 8) * percentComplete_);
    painter.fillRect(QRectF(box.x() + 4, box.y() + 4, filled, box.height() - 8), stroke);
}
