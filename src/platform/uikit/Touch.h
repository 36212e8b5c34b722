#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <vector>

// One finger (here: the pointer) on the screen. Locations are kept in the coordinates of
// the window and converted for the view that asks.
struct Touch {
    QPointF windowLocation;
    QPointF previousWindowLocation;
    int tapCount = 1;
    double timestamp = 0.0;

    QPointF locationInView(const QWidget* view) const;
    QPointF previousLocationInView(const QWidget* view) const;

    // A touch at `point` in `view`'s coordinates (for tests and for synthesised touches).
    static Touch at(const QWidget* view, const QPointF& point, int tapCount = 1);
    // The same finger moved to `point` in `view`'s coordinates.
    Touch movedTo(const QWidget* view, const QPointF& point) const;
};

using Touches = std::vector<Touch>;
