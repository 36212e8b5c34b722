/*
 * Stores a segment as its two end points and computes direction, middle and length on each call,
 * so changing p or q needs no update elsewhere.
 */
#pragma once

#include "widgets/Gerade2D.h"

// A segment from p to q.
class Line2D {
public:
    Point2D p;
    Point2D q;

    Line2D() = default;
    Line2D(const Point2D& start, const Point2D& end)
        : p(start)
        , q(end)
    {
    }
    Line2D(float px, float py, float qx, float qy)
        : p(px, py)
        , q(qx, qy)
    {
    }
    static Line2D withPointAndVector(const Point2D& start, const Vector2D& w) { return {start, start.add(w)}; }

    Point2D middle() const { return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}; }
    Vector2D vector() const { return p.to(q); }
    // The result runs on past both ends.
    Gerade2D toGerade() const { return Gerade2D::throughPoints(p, q); }
    float length() const { return vector().length(); }
};
