#include "cues/CueCursorView.h"

#include "cues/CueCursorBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Whole pixels, so that the bar view stands exactly between the inner box's rounded corners.
constexpr int kCornerRadius = 4;
constexpr double kLineWidth = 2.0;
// The bar fills the box inside the outline by this much on every side.
constexpr int kBarInset = 4;
// The least move of the bar's end that a step shows, in pixels.
constexpr int kShownStep = 2;

QColor grey(double level)
{
    return QColor::fromRgbF(float(level), float(level), float(level));
}
} // namespace

CueCursorView::CueCursorView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , shownWidth_(filledWidth(percentComplete_))
    , bar_(new CueCursorBar(this))
{
    setUserInteractionEnabled(false);
    placeBar();
}

void CueCursorView::setPercentComplete(float percent)
{
    const float bounded = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    const float before = std::exchange(percentComplete_, bounded);
    if (drawsBar(bounded) != drawsBar(before)) {
        shownWidth_ = filledWidth(bounded);
        setNeedsDisplay();
        placeBar();
        return;
    }
    if (drawsBar(bounded))
        showFilledWidth(filledWidth(bounded));
}

// A repaint costs the main thread about what the rest of its frame does, so a step shows the
// bar's end once it moved two pixels or reached either end, and repaints only the pixels it
// moved over: between the corners the bar view's, at the ends this view's.
void CueCursorView::showFilledWidth(int width)
{
    const bool atAnEnd = width == 0 || width == barWidth();
    if (width == shownWidth_ || (std::abs(width - shownWidth_) < kShownStep && !atAnEnd))
        return;
    const int before = std::exchange(shownWidth_, width);
    bar_->setFilledWidth(shownWidth_ - kCornerRadius);
    update(QRegion(kBarInset + std::min(before, width), kBarInset, std::abs(width - before), height() - 2 * kBarInset)
        - bar_->geometry());
}

void CueCursorView::layoutSubviews()
{
    shownWidth_ = filledWidth(percentComplete_);
    placeBar();
}

// The bar view covers the bar but for the ends under the inner box's rounded corners.
void CueCursorView::placeBar()
{
    constexpr int barViewInset = kBarInset + kCornerRadius;
    bar_->setFrame(QRect(barViewInset, kBarInset, std::max(0, width() - 2 * barViewInset), height() - 2 * kBarInset));
    bar_->setColors(barColor(), interiorColor());
    bar_->setFilledWidth(shownWidth_ - kCornerRadius);
    bar_->setVisible(drawsBar(percentComplete_));
}

bool CueCursorView::drawsBar(float percent) const
{
    return !isTemporary_ || isMidway(percent);
}

int CueCursorView::barWidth() const
{
    return width() - 2 * kBarInset;
}

int CueCursorView::filledWidth(float percent) const
{
    return int(std::lrint(double(barWidth()) * percent));
}

void CueCursorView::setIsTemporary(bool temporary)
{
    if (temporary == isTemporary_)
        return;
    isTemporary_ = temporary;
    box_.invalidate();
    setNeedsDisplay();
    placeBar();
}

QColor CueCursorView::barColor() const
{
    return isTemporary_ ? grey(0.66) : QColor(Qt::white);
}

QColor CueCursorView::interiorColor() const
{
    return grey(isTemporary_ ? 0.35 : 0.4);
}

void CueCursorView::drawBox(QPainter& painter, const QRect& area) const
{
    const QRectF box = QRectF(area);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(4, 4, -4, -4), kCornerRadius, kCornerRadius);
    painter.fillPath(inner, interiorColor());
    painter.setPen(QPen(barColor(), kLineWidth));
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), kCornerRadius, kCornerRadius);
}

void CueCursorView::draw(QPainter& painter)
{
    if (!drawsBar(percentComplete_))
        return;
    box_.draw(painter, bounds(), [this](QPainter& boxPainter, const QRect& area) { drawBox(boxPainter, area); });
    painter.fillRect(kBarInset, kBarInset, shownWidth_, height() - 2 * kBarInset, barColor());
}
