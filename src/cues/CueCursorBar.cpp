/*
 * Paints a bar in two colours, split at a filled width, and repaints only the strip between the
 * old and new split when that width changes.
 */
#include "cues/CueCursorBar.h"

#include <QPainter>

#include <algorithm>
#include <utility>

CueCursorBar::CueCursorBar(QWidget* parent)
    : View(parent)
{
    setUserInteractionEnabled(false);
    // Qt no longer clears behind the view, so draw() has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CueCursorBar::setColors(const QColor& filled, const QColor& empty)
{
    filled_ = filled;
    empty_ = empty;
    update();
}

void CueCursorBar::setFilledWidth(int width)
{
    const int bounded = std::clamp(width, 0, this->width());
    const int before = std::exchange(filledWidth_, bounded);
    // Going from 40 to 46 repaints 6 pixels from x = 40.
    if (bounded != before)
        update(std::min(before, bounded), 0, std::abs(bounded - before), height());
}

void CueCursorBar::draw(QPainter& painter)
{
    painter.fillRect(0, 0, filledWidth_, height(), filled_);
    painter.fillRect(filledWidth_, 0, width() - filledWidth_, height(), empty_);
}
