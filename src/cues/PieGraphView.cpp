#include "cues/PieGraphView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr QPointF kCentre{13.0, 13.0};
constexpr double kRadius = 12.0;
constexpr QColor kFill{255, 0, 168, 64}; // red 1, blue 0.66 at 25 %
constexpr QColor kStroke{255, 0, 168, 217}; // at 85 %
} // namespace

PieGraphView::PieGraphView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    setAlpha(0.0);
}

void PieGraphView::setPercentComplete(float fraction)
{
    percentComplete_ = fraction;
    setNeedsDisplay();
}

void PieGraphView::draw(QPainter& painter)
{
    // The engine's fraction can pass 1 on a hold's last frame: that shows as an empty disc.
    const double elapsed = std::clamp(double(percentComplete_), 0.0, 1.0);
    if (elapsed >= 1.0)
        return;
    // The remaining part runs counter-clockwise from 12 o'clock to the elapsed angle; Qt's
    // angles turn counter-clockwise from 3 o'clock.
    const double startDegrees = 90.0;
    const double spanDegrees = (1.0 - elapsed) * 360.0;
    const QRectF disc(kCentre.x() - kRadius, kCentre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath wedge(kCentre);
    wedge.arcTo(disc, startDegrees, spanDegrees);
    wedge.closeSubpath();
    painter.fillPath(wedge, kFill);
    QPainterPath arc;
    arc.arcMoveTo(disc, startDegrees);
    arc.arcTo(disc, startDegrees, spanDegrees);
    painter.strokePath(arc, QPen(kStroke, 1.0));
}
