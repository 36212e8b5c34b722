/*
 * Fills rectangles one pixel thick whose far end is left out, so that adjoining rules do not
 * overlap.
 */
#include "platform/uikit/Hairline.h"

#include <QPainter>

#include <cmath>

void Hairline::horizontal(QPainter& painter, int y, int left, int right, const QColor& color)
{
    painter.fillRect(QRect(left, y, right - left, 1), color);
}

void Hairline::vertical(QPainter& painter, double x, int top, int bottom, const QColor& color)
{
    // Flooring picks column 10 for 10.5 and -1 for -0.5, where a plain cast would give 0.
    painter.fillRect(QRect(int(std::floor(x)), top, 1, bottom - top), color);
}
