#pragma once

#include "widgets/Point2D.h"

// An unbounded straight line through p with direction v.
class Gerade2D {
public:
    Point2D p;
    Vector2D v;

    Gerade2D() = default;
    Gerade2D(const Point2D& point, const Vector2D& direction)
        : p(point)
        , v(direction)
    {
    }
    static Gerade2D throughPoints(const Point2D& a, const Point2D& b) { return {a, a.to(b)}; }

    // Where the two lines cross; parallel lines give non-numbers.
    Point2D cutWithGerade(const Gerade2D& other) const;
};
