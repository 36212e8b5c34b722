#pragma once

#include "widgets/Vector2D.h"

#include <QPointF>

// A point in view coordinates, single precision.
class Point2D {
public:
    float x = 0.0f;
    float y = 0.0f;

    Point2D() = default;
    Point2D(float px, float py)
        : x(px)
        , y(py)
    {
    }
    explicit Point2D(const QPointF& point)
        : x(float(point.x()))
        , y(float(point.y()))
    {
    }

    QPointF nsPoint() const { return {x, y}; }
    // Whether `other` lies at most `maxDistance` away.
    bool equals(const Point2D& other, float maxDistance) const { return to(other).length() <= maxDistance; }
    Point2D subtract(const Vector2D& w) const { return {x - w.vx, y - w.vy}; }
    Point2D add(const Vector2D& w) const { return {x + w.vx, y + w.vy}; }
    // The vector from this point to `other`.
    Vector2D to(const Point2D& other) const { return {other.x - x, other.y - y}; }
    void setCoords(const Point2D& other)
    {
        x = other.x;
        y = other.y;
    }
};
