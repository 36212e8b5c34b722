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
    const float bounded = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    // Most steps of a long fade move no pixel of the bar: those repaint nothing.
    const bool looksTheSame
        = drawsBar(bounded) == drawsBar(percentComplete_) && filledWidth(bounded) == filledWidth(percentComplete_);
    percentComplete_ = bounded;
    if (!looksTheSame)
        setNeedsDisplay();
}

bool CueCursorView::drawsBar(float percent) const
{
    return !isTemporary_ || (percent < 1.0f && percent > 0.0f);
}

double CueCursorView::filledWidth(float percent) const
{
    return std::rint((double(bounds().width()) - 8) * percent);
}

void CueCursorView::setIsTemporary(bool temporary)
{
    isTemporary_ = temporary;
    setNeedsDisplay();
}

void CueCursorView::draw(QPainter& painter)
{
    if (!drawsBar(percentComplete_))
        return;
    const QRectF box = QRectF(bounds());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(4, 4, -4, -4), kCornerRadius, kCornerRadius);
    painter.fillPath(inner, grey(isTemporary_ ? 0.35 : 0.4));
    const QColor stroke = isTemporary_ ? grey(0.66) : QColor(Qt::white);
    painter.setPen(QPen(stroke, kLineWidth));
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), kCornerRadius, kCornerRadius);
    painter.fillRect(QRectF(box.x() + 4, box.y() + 4, filledWidth(percentComplete_), box.height() - 8), stroke);
}
