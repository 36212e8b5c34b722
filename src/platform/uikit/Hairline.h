#pragma once

class QColor;
class QPainter;

// One-pixel rules, painted as filled rectangles with the pixels a one-pixel pen's aliased line
// gives. Qt's raster engine turns such a line into a span per pixel and hands any fill of more
// than about 96 spans to its thread pool, waking its threads and waiting for them: a row's
// rule would do that at every repaint. A filled rectangle is one span per row.
class Hairline {
public:
    // Along row `y`, from `left` up to (not including) `right`.
    static void horizontal(QPainter& painter, int y, int left, int right, const QColor& color);
    // Down the column that holds `x`, from `top` up to (not including) `bottom`.
    static void vertical(QPainter& painter, double x, int top, int bottom, const QColor& color);
};
