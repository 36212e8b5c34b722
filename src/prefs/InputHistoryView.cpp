/*
 * Keeps a rolling list of values, already scaled to graph heights, and draws it as a line running
 * left from the newest. Index 0 is the newest point, and frameNumber_ tells how many entries are
 * valid.
 */
#include "prefs/InputHistoryView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kTickLength = 10;
const QColor kGridColour = QColor::fromRgbF(0.33f, 0.33f, 0.33f);
const QColor kCurveColour = QColor::fromRgbF(0.1f, 0.99f, 0.1f, 0.66f);
} // namespace

InputHistoryView::InputHistoryView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    clearPlotPoints();
}

// Only the count is reset; old heights stay in the array but are not drawn.
void InputHistoryView::clearPlotPoints()
{
    frameNumber_ = 0;
    update();
}

void InputHistoryView::addPointForValue(float value)
{
    if (frameNumber_ < kPointCount)
        ++frameNumber_;
    // Copies from the back because the ranges overlap: each value moves one place on before its
    // slot is overwritten, and the oldest falls off.
    std::copy_backward(plotPoints_.begin(), plotPoints_.end() - 1, plotPoints_.end());
    // 255 becomes 180 and 127 about 89.6.
    plotPoints_[0] = float(double(value) / 255.0 * kGraphHeight);
    update();
}

void InputHistoryView::draw(QPainter& painter)
{
    const double w = width();
    const double h = height();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(w - 1, h), QPointF(w - 1, 0));
    painter.drawLine(QPointF(w / 2, h), QPointF(w / 2, h - kTickLength));
    painter.drawLine(QPointF(0, h), QPointF(0, h - kTickLength));
    painter.drawLine(QPointF(w - kTickLength, 1), QPointF(w, 1));
    painter.drawLine(QPointF(w - kTickLength, h / 2), QPointF(w, h / 2));
    painter.drawLine(QPointF(0, h), QPointF(w, h));
    if (frameNumber_ == 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath curve;
    // Each segment joins two neighbours, so a single point draws nothing; two points give one
    // segment from x 193 to 192.
    for (uint32_t i = 0; i + 1 < frameNumber_; ++i) {
        curve.moveTo(193.0 - i, h - plotPoints_[i]);
        curve.lineTo(192.0 - i, h - plotPoints_[i + 1]);
    }
    painter.strokePath(curve, QPen(kCurveColour, 3));
}
